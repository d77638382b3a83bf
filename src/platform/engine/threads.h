// Whether this build may start threads. A browser page from a plain static host cannot: threads
// there need cross-origin isolation. Work that runs on a thread elsewhere (the settings writer,
// making songs) runs on the main thread in such a build, between frames.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
