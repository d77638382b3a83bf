// The browser as the platform, beside SDL's window: what the page (web/pre.js) learns from the
// browser reaches the game through here, once a frame.
#pragma once

namespace engine {
class Engine;
}

namespace engine::web {

// Installs the page's input (tilt, the back gesture, the page hidden) as a system after the
// window's, so that it has the last word on the device's acceleration, and the link handler that
// opens links in a new tab.
void install(Engine& engine);

// Whether this tab keeps the progress (one tab at a time does; the page decides before the game
// starts). A tab that does not plays on what was stored, and keeps nothing.
bool ownsProgress();
// Whether the browser gave the page its storage (IndexedDB); false in some private modes.
bool storageKept();

}  // namespace engine::web
