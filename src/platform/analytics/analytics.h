// Analytics: the analytics service's standard events, kept on this machine as one JSON object per
// line (time, event, name, parameters) appended to a file in the data folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::analytics {

enum class StandardEvent { LevelStart, LevelComplete };
// The event's name in the file: "level_start", "level_complete".
std::string_view eventName(StandardEvent event);

using ParameterValue = std::variant<std::int32_t, double, std::string>;
using Parameters = std::map<std::string, ParameterValue>;

// An engine system with no frame work: the engine owns it, and components find it by type.
class Analytics : public EngineSystem {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* kFileName = "analytics.jsonl";

    // Gives the engine its analytics service writing to `file` (created with its folder on the
    // first event); an engine that has one already keeps it.
    static Analytics& install(Engine& engine, std::filesystem::path file);
    // The analytics service of this engine; null when the run has none.
    static Analytics* of(const Engine& engine);

    explicit Analytics(std::filesystem::path file);
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Appends one line; false when the file cannot be written (said once in the debug log).
    bool logEvent(StandardEvent event, std::string_view name, const Parameters& parameters);

    const std::filesystem::path& file() const { return file_; }
    // Tests fix the clock so that lines compare exactly.
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    std::filesystem::path file_;
    Clock clock_;
    bool failureReported_ = false;
};

}  // namespace engine::analytics
