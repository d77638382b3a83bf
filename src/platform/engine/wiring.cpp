// The message of a wiring fault, in the terms the scene builder was written in: the component's
// class, the object's path and the fields by name.
#include "engine/wiring.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "engine/component.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {
namespace {
// typeid on a reference looks up the dynamic type, so a base Component reference still yields the
// derived class's name.
std::string className(const Component& component) {
    const char* mangled = typeid(component).name();
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; when it fails, the
    // raw name below is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return mangled;
}
}  // namespace

std::string objectPath(const SceneObject& object) {
    std::string path = object.name();
    // Walks up to the root, putting each parent in front: "Walker", then "Bus Stop 3/Walker".
    for (const SceneObject* above = object.parent(); above; above = above->parent()) path = above->name() + "/" + path;
    return path;
}

void requireWired(const Component& component, std::initializer_list<Wire> wires) {
    std::string missing;
    int count = 0;
    // Gathers every unwired field before reporting, so one message covers them all: two missing
    // give "sound, campos" and a count of 2, which selects "them".
    for (const Wire& w : wires) {
        if (w.wired) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(w.field);
        ++count;
    }
    if (count == 0) return;
    const std::string line = "wiring: " + className(component) + " on \"" + objectPath(component.object()) + "\" starts with " +
                             missing + (count == 1 ? " not wired: its scene builder never set it" : " not wired: its scene builder never set them");
    // Logged in both kinds of build, and before the abort, which would end the process first.
    debugLog(line);
#ifdef BUSGAME_CHECK_WIRING
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
#endif
}

}  // namespace engine
