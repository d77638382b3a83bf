// Light groups as the signal controller and the probes expect them, without the town: a group is
// an object whose children 0 to 2 are its red, yellow and green lamps, shown while lit.
#pragma once

#include <string>

#include "engine/scene_object.h"

namespace traffictest {

inline engine::SceneObject& addLightGroup(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& group = parent.createChild(name);
    for (const char* lamp : {"red", "yellow", "green"}) group.createChild(lamp).setActive(false);
    return group;
}

// 'R', 'Y' or 'G' for the one lamp lit, '-' for none and '*' for more than one.
inline char litLamp(const engine::SceneObject& group) {
    const char names[3] = {'R', 'Y', 'G'};
    char lit = '-';
    for (size_t i = 0; i < 3; ++i)
        if (group.child(i).activeSelf()) lit = lit == '-' ? names[i] : '*';
    return lit;
}

}  // namespace traffictest
