// A stop zone as its readers ask it, on the zone's root (the final stop's too): whether it is open,
// whether it has been served, whether the player's bus stands on all four pads; and its closing,
// which the stop component asks for once the stop is served. Nobody reads the zone's children.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class BayCornerLight;

class StopZone : public engine::Component {
public:
    // Wired by the spawn.
    std::array<engine::SceneObject*, 2> markers{};  // hold the four volumes, the arrows and the coins
    std::array<BayCornerLight*, 4> pads{};          // park1 .. park4
    engine::SceneObject* waiting = nullptr;         // "passenger": who boards here; null at the final stop
    engine::SceneObject* drop = nullptr;            // the final stop's: where the riders walk to

    // Opening is showing: the level shows the zones it draws from the pool, the stop component
    // the final stop through this.
    void open() { object().setActive(true); }
    // Shown and not served.
    bool isOpen() const { return object().activeInHierarchy() && !served_; }
    bool served() const { return served_; }
    // The player's bus touches pad i (0 to 3), by the pad's own light; all four: it stands in place.
    bool padTouched(size_t i) const;
    bool touchingAllPads() const;

    // Served: the zone no longer counts as open from now on, and its markers go, which ends every
    // contact with the volumes so the stop cannot count again. A caller in the middle of its own
    // step (the stop component serving in its update) must not have those contacts' exits called
    // back into it half-way: the markers go after this frame's updates, still before it is drawn.
    void close();

protected:
    void start() override;
    void lateUpdate() override;

private:
    void hideMarkers();
    bool served_ = false;
    bool markersDue_ = false;  // closed, the markers still to go
};

// The zone whose root is `root`, or null.
inline StopZone* stopZoneOf(const engine::SceneObject* root) { return root ? root->getComponent<StopZone>() : nullptr; }

}  // namespace game
