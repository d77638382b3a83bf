// Where the data folder is held in memory and kept somewhere else (in a browser, in IndexedDB),
// the keeper is told after each change that must last; on the desktop the disk is the keeper and
// this does nothing.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

inline void dataFolderChanged() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.busgameSync) Module.busgameSync();
    });
#endif
}

}  // namespace engine
