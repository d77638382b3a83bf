// ContentError's message: "FILE: PLACE: WHAT", or "FILE: WHAT" when the fault has no place.
#include "engine/content/content_error.h"

namespace engine::content {
namespace {
std::string message(const std::string& file, const std::string& place, const std::string& problem) {
    return place.empty() ? file + ": " + problem : file + ": " + place + ": " + problem;
}
}  // namespace

ContentError::ContentError(std::string file, std::string place, std::string problem)
    : std::runtime_error(message(file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

}  // namespace engine::content
