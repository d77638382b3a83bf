// The one place that knows which GL the renderer talks to: OpenGL 3.3 core through libepoxy on the
// desktop, OpenGL ES 3.0 (WebGL 2) from emscripten's own headers in the browser. The renderer is
// written to what both share; its shaders are written for 3.3 core and get the line they need here.
#pragma once

#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::sdl::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEs = true;
// The byte order of an RGBA8 texture's pixels as given: ES takes RGBA only.
inline constexpr GLenum kPixelOrder = GL_RGBA;
// WebGL 2 is always 3.0 ES, which has everything the renderer uses.
inline int version() { return 33; }
#else
inline constexpr bool kEs = false;
// Software GL keeps BGRA, the window's own order, as given.
inline constexpr GLenum kPixelOrder = GL_BGRA;
inline int version() { return epoxy_gl_version(); }
#endif

// A shader's source for this GL: a leading "#version 330 core" becomes "#version 300 es" with the
// precisions ES asks of a fragment shader (high, so the two builds compute the same picture).
inline std::string shaderSource(const std::string& text) {
    static const std::string kDesktop = "#version 330 core\n";
    if (!kEs || text.compare(0, kDesktop.size(), kDesktop) != 0) return text;
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n" +
           text.substr(kDesktop.size());
}

}  // namespace engine::sdl::gl
