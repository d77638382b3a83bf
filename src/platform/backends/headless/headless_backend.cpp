// The headless frame: the screen size for the UI's pointers and a count of frames, nothing drawn.
#include "backends/headless/headless_backend.h"

#include "engine/input.h"

namespace engine::headless {

void HeadlessBackend::pollInput(Input& input) { input.screenSize = screenSize_; }

// Nothing is drawn, so nothing is gathered to draw: walking the scene for its meshes and laying out
// the UI's triangles was most of a headless frame. The UI lays itself out for pointer presses.
void HeadlessBackend::render() { ++frames_; }

}  // namespace engine::headless
