// References a scene builder wires into a component, checked where the component wakes or starts:
// one the builder forgot would otherwise read null and crash later, far away, with nothing said.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

class Component;
class SceneObject;

struct Wire {
    const char* field;  // as it is spelt in the component
    bool wired;
};

// "Town/Bus Stop 3/Walker": the object's name after those of the objects above it.
std::string objectPath(const SceneObject& object);

// Nothing when every one of `wires` is wired. Otherwise one line names the component, the path of
// its object and each field left null; a checking build (any but Release) writes it to the
// terminal and stops, a Release build logs it and goes on.
void requireWired(const Component& component, std::initializer_list<Wire> wires);

}  // namespace engine

// One wired reference of the component this is written in, for requireWired:
//   engine::requireWired(*this, {BUSGAME_WIRED(sound), BUSGAME_WIRED(campos)});
#define BUSGAME_WIRED(field) ::engine::Wire{#field, (field) != nullptr}
