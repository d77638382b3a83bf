// Sets a run up with its services: the local ad SDK, analytics and the review service, and the
// service templates with the settings of the data file.
#pragma once

#include <filesystem>

#include "content/services_config.h"

namespace engine {
class Engine;
}

namespace game {

struct ServicesRun {
    std::filesystem::path dataFolder;  // analytics writes here
    bool headless = false;             // nobody can close a full-screen ad by hand
    bool adsLog = false;               // AdsManager writes its diagnostic lines whatever the file says
};

// Installs the services and their placeholder overlays into `engine` and registers the
// "Adsmanager" and "InAppReviewManager" templates with the data file's settings (after
// registerScenes, whose templates carry built-in settings).
void setUpServices(engine::Engine& engine, const ServicesConfig& fileConfig, const ServicesRun& run);

}  // namespace game
