// Sets a run up with its services: the local ad SDK, analytics and the review service, and the
// service templates with the settings of the data file.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct ServicesRun {
    std::filesystem::path dataFolder;  // analytics writes here
    bool headless = false;             // nobody can close a full-screen ad by hand
    bool adsLog = false;               // AdsManager writes its diagnostic lines whatever the file says
};

// The services' data file in the game's content folder (BUSGAME_CONTENT_DIR overrides the folder).
std::filesystem::path servicesConfigPath();

// Reads the data file, installs the services and their placeholder overlays into `engine` and
// registers the "Adsmanager" and "InAppReviewManager" templates with the file's settings (after
// registerScenes). False with `error` set when the file is missing or faulty; nothing is installed.
bool setUpServices(engine::Engine& engine, const ServicesRun& run, std::string& error);

}  // namespace game
