// The queue of notices for the player, each title once a run.
#include "engine/player_notices.h"

#include <memory>

#include "engine/engine.h"

namespace engine {

// Keeps notices in first-in, first-out order on an engine system that install() creates once;
// post() adds to the queue and next() takes from it.
PlayerNotices& PlayerNotices::install(Engine& engine) {
    if (PlayerNotices* existing = of(engine)) return *existing;
    return static_cast<PlayerNotices&>(engine.adoptSystem(std::make_unique<PlayerNotices>()));
}

PlayerNotices* PlayerNotices::of(const Engine& engine) { return engine.findSystem<PlayerNotices>(); }

void PlayerNotices::post(PlayerNotice notice) {
    // The title stays in said_ after next() takes the notice, so a later one differing only in
    // detail is dropped.
    if (!said_.insert(notice.title).second) return;
    queue_.push_back(std::move(notice));
}

std::optional<PlayerNotice> PlayerNotices::next() {
    if (queue_.empty()) return std::nullopt;
    PlayerNotice n = std::move(queue_.front());
    queue_.pop_front();
    return n;
}

}  // namespace engine
