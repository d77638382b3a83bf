// The analytics file: each event is one line, written whole with one append, so a crash loses at
// most the event being written and never damages the lines before it.
#include "analytics/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/safe_file.h"

namespace engine::analytics {
namespace {
// UTC with milliseconds, e.g. 2024-05-01T12:00:00.250Z.
std::string isoTime(std::chrono::system_clock::time_point t) {
    // The count is split into whole seconds for the calendar and a remainder for the fraction:
    // 1250 ms gives second 1 and ".250".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}
}  // namespace

std::string_view eventName(StandardEvent event) {
    switch (event) {
        case StandardEvent::LevelStart: return "level_start";
        case StandardEvent::LevelComplete: return "level_complete";
    }
    return "level_start";
}

Analytics& Analytics::install(Engine& engine, std::filesystem::path file) {
    // A second install returns the first service and ignores the new path, so references handed
    // out earlier stay good.
    if (Analytics* existing = of(engine)) return *existing;
    return static_cast<Analytics&>(engine.adoptSystem(std::make_unique<Analytics>(std::move(file))));
}

Analytics* Analytics::of(const Engine& engine) { return engine.findSystem<Analytics>(); }

Analytics::Analytics(std::filesystem::path file)
    : file_(std::move(file)), clock_([] { return std::chrono::system_clock::now(); }) {}

bool Analytics::logEvent(StandardEvent event, std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&](const auto& v) { params[key] = v; }, value);
    nlohmann::ordered_json line;
    line["time"] = isoTime(clock_());
    line["event"] = eventName(event);
    line["name"] = name;
    line["parameters"] = params;
    const std::string text = line.dump() + "\n";

    // Opened under its folder and never through a link: a link planted at the name in the data
    // folder must not carry the events to a file elsewhere, nor a FIFO hold the game.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string why;
    const FileDescriptor dir(openFolder(folder));
    if (dir.get() < 0) {
        why = "its folder cannot be opened: " + std::string(std::strerror(errno));
    } else {
        OpenedFile out = openRegularFile(dir.get(), file_.filename().c_str(), O_WRONLY | O_APPEND | O_CREAT, Links::Refuse);
        if (!out) why = out.refusal;
        else if (!writeAll(out.fd.get(), text.data(), text.size())) why = std::strerror(errno);
        else return true;
    }
    if (!failureReported_) {
        failureReported_ = true;
        debugLog("analytics: cannot write " + file_.string() + " (" + why + "); events are dropped");
    }
    return false;
}

}  // namespace engine::analytics
