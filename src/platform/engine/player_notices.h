// Notices for the player from the platform, such as progress that cannot be saved: the log has
// them too, but a player at a window never reads it. The game shows them; each is said once a run.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "engine/engine_system.h"

namespace engine {

class Engine;

struct PlayerNotice {
    std::string title;   // a few words: "PROGRESS NOT SAVED"
    std::string detail;  // why, and what the game does about it
};

// An engine system with no frame work: the engine owns it and the game finds it by type.
class PlayerNotices : public EngineSystem {
public:
    // The engine's notices, made on the first call.
    static PlayerNotices& install(Engine& engine);
    static PlayerNotices* of(const Engine& engine);

    // Queues `notice`, unless one with its title was queued before in this run.
    void post(PlayerNotice notice);
    // The oldest notice not yet taken.
    std::optional<PlayerNotice> next();

private:
    std::deque<PlayerNotice> queue_;
    std::set<std::string> said_;
};

}  // namespace engine
