// The GL side of drawing: flat-shaded lit meshes with one shadow map from the sun, linear fog,
// a gradient sky drawn behind everything in one pass over the uncovered pixels, then the UI.
// Lighting is computed per vertex: every face has its own normal, so this is flat shading at the
// cost of a vertex shader, which keeps the per-pixel work (what software GL pays for) small.
#include "gl_renderer.h"

#include "gl_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"

namespace engine::sdl {
namespace {

// The lit shaders come in two builds, with and without the sun's shadow (SHADOWS defined): a
// frame without shadows, and whatever lies beyond the shadow map or takes no shadow, carries no
// shadow coordinate from vertex to pixel at all.
const char* kSceneVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec2 uFog;          // start, end; end <= start: no fog
uniform vec3 uFogColor;
out vec4 vBase;             // what the sky and the emission give, fogged; the alpha
out vec3 vLit;              // what the sun adds where it reaches, fogged
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform float uShadowStrength;
out vec3 vShadowPos;        // in the shadow map's texture space: x, y 0..1 inside it, z the depth
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    vec4 albedo = aColor * uColor;
    vec3 base, lit;
    if (uUnlit == 1) {
        base = albedo.rgb + uEmissive;
        lit = vec3(0.0);
    } else {
        float ndl = max(dot(n, -uSunDir), 0.0);
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        base = albedo.rgb * amb + uEmissive;
        lit = albedo.rgb * uSunColor * ndl;
    }
    // The fog is folded in here: mix(base + lit * shade, fog colour, f) is
    // mix(base, fog colour, f) + lit * (1 - f) * shade, and it saves every pixel a mix.
    float d = distance(world.xyz, uCamPos);
    float f = uFog.y > uFog.x ? clamp((d - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    lit *= 1.0 - f;
#ifdef SHADOWS
    // The part of the sun a shadow leaves goes to the base, so a pixel only adds what the map lets
    // through: base + lit * mix(1, t, s) is (base + lit * (1 - s)) + (lit * s) * t.
    vBase = vec4(mix(base, uFogColor, f) + lit * (1.0 - uShadowStrength), albedo.a);
    vLit = lit * uShadowStrength;
    // The light's projection is orthographic (w is 1) and already maps into 0..1.
    vShadowPos = (uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
#else
    vBase = vec4(mix(base, uFogColor, f), albedo.a);
    vLit = lit;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* kSceneFs = R"(
in vec4 vBase;
in vec3 vLit;
out vec4 fragColor;
#ifdef SHADOWS
in vec3 vShadowPos;
// Outside the map its border reads as the far plane and a depth past it is clamped to it, so
// whatever the map does not cover is lit without a test here: software GL runs both sides of a
// branch for every pixel.
uniform sampler2DShadow uShadowMap;
#endif
void main() {
#ifdef SHADOWS
    fragColor = vec4(vBase.rgb + vLit * texture(uShadowMap, vShadowPos), vBase.a);
#else
    fragColor = vec4(vBase.rgb + vLit, vBase.a);
#endif
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// One triangle over the whole picture at the far plane; depth test LEQUAL keeps it behind.
// The view direction is worked out at the corners: on the far plane a perspective's world points
// are an affine function of the screen position, so interpolating them is exact.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCamPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vDir).y * 2.2, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, sqrt(t)), 1.0);
}
)";

// The scaled picture stretched over the whole: two triangles and one filtered texture tap. Software
// GL draws a blit the same way, and measured no cheaper; either costs about what shading the
// whole picture does, so a scale pays only well below 1 there.
const char* kStretchVs = R"(#version 330 core
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
    vUv = corners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

struct Vertex {
    float pos[3];
    float normal[3];
    std::uint8_t color[4];
};

// `head` goes before the source: the version line and defines of a shader that has none of its own.
GLuint compile(GLenum type, const char* src, std::string& error, const char* head) {
    GLuint s = glCreateShader(type);
    const std::string text = gl::shaderSource(std::string(head) + src);
    const char* part = text.c_str();
    glShaderSource(s, 1, &part, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs, std::string& error, const char* head = "") {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error, head);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error, head);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Frustum planes (a, b, c, d with the normal pointing inside) of a view-projection matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& v : p) v /= glm::length(glm::vec3(v));
    return p;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace

struct GlRenderer::Uniforms {
    struct Scene {
        GLint model, normalMat, viewProj, lightViewProj, sunDir, sunColor, ambSky, ambGround, color, emissive,
            unlit, camPos, fog, normalOffset, shadowMap, shadowStrength, fogColor;
    } scene[2];  // without and with shadows; the first lacks the shadow's (-1: setting them does nothing)
    struct Shadow {
        GLint model, lightViewProj;
    } shadow;
    struct Sky {
        GLint invViewProj, camPos, top, horizon;
    } sky;
    struct Ui {
        GLint screen, tex;
    } ui;
    GLint stretchPicture = -1;
};

GlRenderer::GlRenderer(int shadowMapSize, Target target, bool occlusionCulling)
    : shadowMapSize_(std::clamp(shadowMapSize, 256, 4096)),
      toWindow_(target == Target::Window),
      occlusionCulling_(occlusionCulling) {}

GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.tex);
    for (auto& [key, o] : occlusion_) glDeleteQueries(1, &o.query);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (scaledFbo_) glDeleteFramebuffers(1, &scaledFbo_);
    if (scaledColorTex_) glDeleteTextures(1, &scaledColorTex_);
    if (scaledDepthRb_) glDeleteRenderbuffers(1, &scaledDepthRb_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    for (GLuint p : {sceneProgram_[0], sceneProgram_[1], shadowProgram_, skyProgram_, uiProgram_, stretchProgram_})
        if (p) glDeleteProgram(p);
    for (GLuint v : {emptyVao_, uiVao_, boxVao_, coverVao_})
        if (v) glDeleteVertexArrays(1, &v);
    for (GLuint b : {uiVbo_, uiEbo_, boxVbo_, boxEbo_, coverVbo_})
        if (b) glDeleteBuffers(1, &b);
    if (whiteTex_) glDeleteTextures(1, &whiteTex_);
}

bool GlRenderer::ensureSceneProgram(bool shadows, std::string& error) {
    const int k = shadows ? 1 : 0;
    if (sceneProgram_[k]) return true;
    if (sceneProgramFailed_[k]) return false;
    // The shadowed build waits for the first frame that has a shadow: the loading card has none,
    // and the first frame is the one a player waits for.
    const GLuint p = link(kSceneVs, kSceneFs, error, shadows ? "#version 330 core\n#define SHADOWS\n" : "#version 330 core\n");
    if (!p) {
        sceneProgramFailed_[k] = true;
        return false;
    }
    sceneProgram_[k] = p;
    auto& s = u_->scene[k];
    s.model = glGetUniformLocation(p, "uModel");
    s.normalMat = glGetUniformLocation(p, "uNormalMat");
    s.viewProj = glGetUniformLocation(p, "uViewProj");
    s.lightViewProj = glGetUniformLocation(p, "uLightViewProj");
    s.sunDir = glGetUniformLocation(p, "uSunDir");
    s.sunColor = glGetUniformLocation(p, "uSunColor");
    s.ambSky = glGetUniformLocation(p, "uAmbSky");
    s.ambGround = glGetUniformLocation(p, "uAmbGround");
    s.color = glGetUniformLocation(p, "uColor");
    s.emissive = glGetUniformLocation(p, "uEmissive");
    s.unlit = glGetUniformLocation(p, "uUnlit");
    s.camPos = glGetUniformLocation(p, "uCamPos");
    s.fog = glGetUniformLocation(p, "uFog");
    s.normalOffset = glGetUniformLocation(p, "uNormalOffset");
    s.shadowMap = glGetUniformLocation(p, "uShadowMap");
    s.shadowStrength = glGetUniformLocation(p, "uShadowStrength");
    s.fogColor = glGetUniformLocation(p, "uFogColor");
    return true;
}

bool GlRenderer::init(std::string& error) {
    if (gl::version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " + std::to_string(gl::version() / 10) + "." +
                std::to_string(gl::version() % 10);
        return false;
    }
    u_ = std::make_unique<Uniforms>();
    if (!ensureSceneProgram(false, error)) return false;
    shadowProgram_ = link(kShadowVs, kShadowFs, error);
    skyProgram_ = shadowProgram_ ? link(kSkyVs, kSkyFs, error) : 0;
    uiProgram_ = skyProgram_ ? link(kUiVs, kUiFs, error) : 0;
    stretchProgram_ = uiProgram_ ? link(kStretchVs, kStretchFs, error) : 0;
    if (stretchProgram_) u_->stretchPicture = glGetUniformLocation(stretchProgram_, "uPicture");
    if (!stretchProgram_) return false;

    u_->shadow.model = glGetUniformLocation(shadowProgram_, "uModel");
    u_->shadow.lightViewProj = glGetUniformLocation(shadowProgram_, "uLightViewProj");
    u_->sky.invViewProj = glGetUniformLocation(skyProgram_, "uInvViewProj");
    u_->sky.camPos = glGetUniformLocation(skyProgram_, "uCamPos");
    u_->sky.top = glGetUniformLocation(skyProgram_, "uSkyTop");
    u_->sky.horizon = glGetUniformLocation(skyProgram_, "uSkyHorizon");
    u_->ui.screen = glGetUniformLocation(uiProgram_, "uScreen");
    u_->ui.tex = glGetUniformLocation(uiProgram_, "uTex");

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiEbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    using V = ui::UiVertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, colour)));
    glBindVertexArray(0);

    // The unit cube round the origin that stands for a hidden item's bounds.
    const float corners[8][3] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                 {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    const std::uint8_t faces[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                    3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    glGenVertexArrays(1, &coverVao_);
    glGenBuffers(1, &coverVbo_);
    glBindVertexArray(coverVao_);
    glBindBuffer(GL_ARRAY_BUFFER, coverVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);

    glGenVertexArrays(1, &boxVao_);
    glGenBuffers(1, &boxVbo_);
    glGenBuffers(1, &boxEbo_);
    glBindVertexArray(boxVao_);
    glBindBuffer(GL_ARRAY_BUFFER, boxVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boxEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof faces, faces, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof corners[0], nullptr);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void GlRenderer::ensureTargets(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (toWindow_) {  // fbo_ stays 0, the window's own framebuffer
        size_ = size;
        return;
    }
    if (fbo_ && size == size_) return;
    size_ = size;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
}

void GlRenderer::ensureScaledTarget(glm::ivec2 size) {
    if (scaledFbo_ && size == scaledSize_) return;
    scaledSize_ = size;
    if (!scaledFbo_) {
        glGenFramebuffers(1, &scaledFbo_);
        glGenTextures(1, &scaledColorTex_);
        glGenRenderbuffers(1, &scaledDepthRb_);
    }
    glBindTexture(GL_TEXTURE_2D, scaledColorTex_);
    // Given in the window's own byte order, software GL keeps it so: a sixth cheaper to stretch.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, gl::kPixelOrder, GL_UNSIGNED_BYTE, nullptr);
    // Filtered: nearest is a third cheaper to stretch but turns edges into steps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColorTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaledDepthRb_);
}

void GlRenderer::ensureShadowMap() {
    if (shadowFbo_) return;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Off the map is the far plane: unshadowed, which the lit shader then needs no test for. ES has
    // no border colour, so the map's own outermost texels are kept at the far plane (the shadow
    // pass draws inside them) and the edge is clamped to.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

GlRenderer::GpuMesh& GlRenderer::upload(const render::Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.vao && g.revision == mesh.revision()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    std::vector<Vertex> verts(mesh.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vertex& v = verts[i];
        std::memcpy(v.pos, &mesh.positions[i], sizeof v.pos);
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof v.normal);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        for (int k = 0; k < 4; ++k) v.color[k] = toByte(c[k]);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.revision = mesh.revision();
    g.indexCount = static_cast<int>(mesh.indices.size());
    return g;
}

GlRenderer::Occlusion& GlRenderer::occlusionOf(std::uint64_t key) {
    Occlusion& o = occlusion_[key];
    if (!o.query) glGenQueries(1, &o.query);
    if (o.lastTested != frame_ - 1) {
        // Out of sight, near or not drawn last frame: whatever it answered then is stale.
        o.hidden = false;
        o.queried = false;
    } else if (o.queried) {
        GLuint ready = 0;
        glGetQueryObjectuiv(o.query, GL_QUERY_RESULT_AVAILABLE, &ready);
        GLuint anyPassed = 1;
        if (ready) glGetQueryObjectuiv(o.query, GL_QUERY_RESULT, &anyPassed);
        o.hidden = anyPassed == 0;  // no answer yet: drawn, as if seen
        o.queried = false;
    }
    o.lastTested = frame_;
    // Software GL pays for a query on every tile of the picture, about what a small mesh costs
    // to draw: what was seen is asked again only every few frames, in turns, and counts as seen
    // in between. A hidden item's box is asked every frame, so it shows a frame late at most.
    constexpr std::int64_t kSeenAskedEvery = 4;
    o.askNow = o.hidden || (frame_ + static_cast<std::int64_t>(key % 7919u)) % kSeenAskedEvery == 0;
    return o;
}

void GlRenderer::testHiddenBoxes(const glm::mat4& viewProj) {
    if (hiddenThisFrame_.empty()) return;
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(u_->shadow.lightViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // The camera is outside every tested box, so a back face passes only where a front one does.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(boxVao_);
    for (Occlusion* o : hiddenThisFrame_) {
        glUniformMatrix4fv(u_->shadow.model, 1, GL_FALSE, glm::value_ptr(o->box));
        glBeginQuery(GL_ANY_SAMPLES_PASSED, o->query);
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        o->queried = true;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    hiddenThisFrame_.clear();
}

void GlRenderer::evictUnused() {
    // Meshes of unloaded scenes are not told about; a mesh unused for a few seconds is dropped.
    if (frame_ % 120 != 0) return;
    for (auto it = occlusion_.begin(); it != occlusion_.end();) {
        if (frame_ - it->second.lastTested > 240) {
            glDeleteQueries(1, &it->second.query);
            it = occlusion_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > 240) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// What one frame's passes share: the picture's target, the camera's and the light's matrices, and
// the meshes sorted into the order they are drawn in.
struct GlRenderer::DrawEntry {
    const render::DrawItem* item;
    float key;
    const render::Mesh* mesh;
    bool shadowed;         // drawn with the shadowed build: only what the shadow map covers
    Occlusion* occlusion;  // null: not asked this frame whether it shows
};

struct GlRenderer::FramePlan {
    using Entry = DrawEntry;
    FramePlan(const render::FrameScene& s, glm::ivec2 windowSize) : scene(s), size(windowSize), picture(windowSize) {}
    const render::FrameScene& scene;
    const ui::UiDrawList* over = nullptr;  // the UI to come, with its opaque covers
    glm::ivec2 size;     // the window's pixels
    glm::ivec2 picture;  // the 3-D picture's: smaller than size when scaled
    bool scaled = false;
    unsigned target = 0;  // the 3-D picture's framebuffer
    glm::mat4 viewProj{1.0f};
    std::array<glm::vec4, 6> planes{};
    bool shadows = false;
    glm::mat4 lightViewProj{1.0f};
    std::array<glm::vec4, 6> lightPlanes{};
    float texel = 0.0f;  // the shadow map's texel in metres
    std::vector<Entry> opaque, blended;
};

void GlRenderer::drawScene(const render::FrameScene& scene, glm::ivec2 size, float scale, const ui::UiDrawList* over) {
    ++frame_;
    stats_ = RenderStats{};
    size = glm::max(size, glm::ivec2(1));
    ensureTargets(size);
    FramePlan f(scene, size);
    if (over && !over->covers.empty() && over->screenSize.x > 0 && over->screenSize.y > 0) f.over = over;
    // A scaled picture is drawn into its own framebuffer, then stretched over the whole one.
    if (scale < 0.999f && scene.camera)
        f.picture = glm::max(glm::ivec2(glm::round(glm::vec2(size) * std::max(scale, 0.1f))), glm::ivec2(1));
    f.scaled = f.picture != size;
    if (f.scaled) ensureScaledTarget(f.picture);
    f.target = f.scaled ? scaledFbo_ : fbo_;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (!scene.camera) {
        clearPicture(f);
        evictUnused();
        return;
    }
    f.viewProj = scene.camera->projection * scene.camera->view;
    f.planes = frustumPlanes(f.viewProj);
    shadowPass(f);
    // The picture is cleared after the shadow map is drawn: software GL would otherwise run the
    // clear as a batch of its own, and wait for it, when the shadow map's framebuffer is bound.
    clearPicture(f);
    coverPass(f);
    planDraws(f);
    opaquePass(f);
    testHiddenBoxes(f.viewProj);
    skyPass(f);
    transparentPass(f);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (f.scaled) stretchPass(f);
    evictUnused();
}

void GlRenderer::clearPicture(const FramePlan& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.target);
    glViewport(0, 0, f.picture.x, f.picture.y);
    const glm::vec4 clear = f.scene.camera ? f.scene.camera->clearColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Software GL shades every pixel a triangle covers that passes the depth test, however much of
// the picture the HUD's buttons and pedals then paint over: their covers go into the depth buffer
// at the near plane first, and nothing behind them is shaded.
void GlRenderer::coverPass(const FramePlan& f) {
    if (!f.over) return;
    const std::vector<glm::vec2>& covers = f.over->covers;
    glBindVertexArray(coverVao_);
    glBindBuffer(GL_ARRAY_BUFFER, coverVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(covers.size() * sizeof(glm::vec2)), covers.data(),
                 GL_STREAM_DRAW);
    // The UI's pixels onto clip space, at the near plane.
    const glm::vec2 screen(f.over->screenSize);
    const glm::mat4 toClip = glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, -1.0f, -1.0f)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(2.0f / screen.x, 2.0f / screen.y, 1.0f));
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(u_->shadow.lightViewProj, 1, GL_FALSE, glm::value_ptr(toClip));
    glUniformMatrix4fv(u_->shadow.model, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(covers.size()));
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

// The shadow map: an orthographic box around the part of the view nearest the camera.
void GlRenderer::shadowPass(FramePlan& f) {
    const render::FrameScene& scene = f.scene;
    const render::CameraView& cam = *scene.camera;
    f.shadows = scene.sun && scene.sun->shadows;
    if (f.shadows && !sceneProgram_[1]) {
        std::string shaderError;  // a shadowed build that does not compile leaves the picture unshadowed
        const bool firstTry = !sceneProgramFailed_[1];
        f.shadows = ensureSceneProgram(true, shaderError);
        if (!f.shadows && firstTry) debugLog("renderer: drawing without shadows, " + shaderError);
    }
    if (!f.shadows) return;
    ensureShadowMap();
    const render::SunView& sun = *scene.sun;
    const float reach = std::max(sun.shadowDistance, 5.0f);
    const float radius = reach * 0.55f;
    glm::vec3 flatForward(cam.forward.x, 0.0f, cam.forward.z);
    flatForward = glm::length(flatForward) > 1e-3f ? glm::normalize(flatForward) : glm::vec3(0, 0, 1);
    glm::vec3 center = cam.position + flatForward * (reach * 0.4f);
    center.y = 0.0f;
    const glm::vec3 dir = glm::normalize(sun.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depthRange = 300.0f;
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f) - dir * (depthRange * 0.5f), glm::vec3(0.0f), up);
    // Snap the box to whole texels so shadow edges do not crawl as the camera moves.
    f.texel = 2.0f * radius / static_cast<float>(shadowMapSize_);
    glm::vec3 lc = glm::vec3(lightView * glm::vec4(center, 1.0f));
    lc.x = std::floor(lc.x / f.texel) * f.texel;
    lc.y = std::floor(lc.y / f.texel) * f.texel;
    const glm::mat4 proj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                           lc.z - depthRange * 0.5f, lc.z + depthRange * 0.5f);
    f.lightViewProj = proj * lightView;
    f.lightPlanes = frustumPlanes(f.lightViewProj);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowMapSize_ - 2, shadowMapSize_ - 2);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(u_->shadow.lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
    for (const render::DrawItem& it : scene.items) {
        if (!it.castShadows || it.material.transparent() || it.material.unlit) continue;
        if (!sphereVisible(f.lightPlanes, it.center, it.radius)) continue;
        GpuMesh& g = upload(it.farMesh && it.farMeshCastsShadow ? *it.farMesh : *it.mesh);
        glUniformMatrix4fv(u_->shadow.model, 1, GL_FALSE, glm::value_ptr(it.world));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowDrawCalls;
        stats_.shadowTriangles += g.indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// What is drawn and in which order: opaque near to far (the depth test then skips hidden pixels),
// then transparent far to near.
void GlRenderer::planDraws(FramePlan& f) {
    const render::FrameScene& scene = f.scene;
    const render::CameraView& cam = *scene.camera;
    const render::Environment& env = scene.environment;
    f.opaque.reserve(scene.items.size());
    // Past the end of the fog a lit surface is the fog colour, which is the horizon's: not drawn.
    const float fogCull = env.fog && env.fogEnd > env.fogStart ? env.fogEnd : 1e30f;
    // Pixels per metre at one metre's distance: what covers less than a couple of pixels is skipped.
    const float pixelsAtOneMetre = cam.projection[1][1] * static_cast<float>(f.size.y) * 0.5f;
    constexpr float kSmallestPixels = 1.5f;
    // Surfaces lying on the ground (roads, the ground, painted bays) hide nothing that stands on
    // them from a camera above them, so they go after everything that stands: then their pixels
    // behind a house are never shaded.
    constexpr float kFlatHeight = 0.6f;
    // Big meshes (the cells of houses, streets) are tested for being hidden behind nearer ones;
    // a small one costs less drawn than tested. What is close to the camera is always drawn: its
    // box could reach the near plane, and a frame's lag there would show.
    constexpr std::size_t kLeastTestedTriangles = 200;
    constexpr float kAlwaysDrawnWithin = 15.0f;
    std::unordered_map<std::uint64_t, std::uint32_t> seen;  // the n-th item of a mesh keeps its key
    for (const render::DrawItem& it : scene.items) {
        const bool tested = occlusionCulling_ && !it.material.transparent() &&
                            it.mesh->triangleCount() >= kLeastTestedTriangles;
        const std::uint64_t key = tested ? it.mesh->id() * 1024u + seen[it.mesh->id()]++ : 0;
        const glm::vec3 d = it.center - cam.position;
        const float dist = glm::dot(d, d);
        const float near = std::sqrt(dist) - it.radius;
        const bool tiny = near > 0.0f && it.radius * pixelsAtOneMetre < kSmallestPixels * near;
        if (near > fogCull || tiny || !sphereVisible(f.planes, it.center, it.radius)) {
            ++stats_.culled;
            continue;
        }
        const render::Mesh* mesh = it.farMesh && near > it.farDistance ? it.farMesh : it.mesh;
        // Beyond the shadow map a shadowed pixel would come out as a lit one at a texture tap's cost.
        const bool shadowed = f.shadows && it.receiveShadows && !it.material.unlit &&
                              sphereVisible(f.lightPlanes, it.center, it.radius);
        const render::Bounds& bounds = it.mesh->bounds();
        const bool flat = (bounds.max.y - bounds.min.y) * glm::length(glm::vec3(it.world[1])) < kFlatHeight;
        Occlusion* occlusion = tested && near > kAlwaysDrawnWithin ? &occlusionOf(key) : nullptr;
        if (occlusion && occlusion->hidden) {
            const glm::vec3 extent = glm::max(bounds.max - bounds.min, glm::vec3(0.1f)) * 1.02f;
            occlusion->box = it.world * glm::translate(glm::mat4(1.0f), bounds.center()) * glm::scale(glm::mat4(1.0f), extent);
            hiddenThisFrame_.push_back(occlusion);
            ++stats_.occluded;
            continue;
        }
        Occlusion* asked = occlusion && occlusion->askNow ? occlusion : nullptr;
        if (it.material.transparent())
            f.blended.push_back({&it, -dist, mesh, shadowed, nullptr});
        else if (!flat)
            // What stands inside the camera's own reach (its cell of houses) holds the nearest walls.
            f.opaque.push_back({&it, near, mesh, shadowed, asked});
        else if (dist < it.radius * it.radius)
            // A flat surface round the camera (its roads, the ground) covers most of the picture
            // behind everything else: last, smallest first, so roads hide the ground.
            f.opaque.push_back({&it, 2e9f + it.radius, mesh, shadowed, asked});
        else
            f.opaque.push_back({&it, 1e9f + near, mesh, shadowed, asked});
    }
    const auto byKey = [](const FramePlan::Entry& a, const FramePlan::Entry& b) { return a.key < b.key; };
    std::sort(f.opaque.begin(), f.opaque.end(), byKey);
    std::sort(f.blended.begin(), f.blended.end(), byKey);
}

void GlRenderer::useSceneBuilds(const FramePlan& f) {
    const render::FrameScene& scene = f.scene;
    const render::CameraView& cam = *scene.camera;
    const render::Environment& env = scene.environment;
    // Both builds get the frame's values; each item then goes to the one it needs.
    // Clip space to the shadow map's texture space, folded in here rather than paid per pixel.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const glm::mat4 lightTexture = toTexture * f.lightViewProj;
    const glm::vec3 sunDir = scene.sun ? glm::normalize(scene.sun->direction) : glm::vec3(0, -1, 0);
    const glm::vec3 sunColor = scene.sun ? scene.sun->color * scene.sun->intensity : glm::vec3(0.0f);
    for (int k = 0; k < (f.shadows ? 2 : 1); ++k) {
        const auto& s = u_->scene[k];
        glUseProgram(sceneProgram_[k]);
        glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
        glUniformMatrix4fv(s.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightTexture));
        glUniform3fv(s.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(s.sunColor, 1, glm::value_ptr(sunColor));
        glUniform3fv(s.ambSky, 1, glm::value_ptr(env.ambientSky));
        glUniform3fv(s.ambGround, 1, glm::value_ptr(env.ambientGround));
        glUniform3fv(s.camPos, 1, glm::value_ptr(cam.position));
        glUniform2f(s.fog, env.fog ? env.fogStart : 0.0f, env.fog ? env.fogEnd : 0.0f);
        glUniform3fv(s.fogColor, 1, glm::value_ptr(env.fogColor));
        glUniform1f(s.normalOffset, f.texel * 1.5f);
        glUniform1f(s.shadowStrength, scene.sun ? scene.sun->shadowStrength : 0.0f);
        glUniform1i(s.shadowMap, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowTex_ : 0);
    sceneBuild_ = -1;
}

void GlRenderer::drawEntry(const DrawEntry& e) {
    const render::DrawItem& it = *e.item;
    const int k = e.shadowed ? 1 : 0;
    if (k != sceneBuild_) glUseProgram(sceneProgram_[sceneBuild_ = k]);
    const auto& s = u_->scene[k];
    GpuMesh& g = upload(*e.mesh);
    glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(it.world));
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.world)));
    glUniformMatrix3fv(s.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4fv(s.color, 1, glm::value_ptr(it.material.color));
    glUniform3fv(s.emissive, 1, glm::value_ptr(it.material.emissive));
    glUniform1i(s.unlit, it.material.unlit ? 1 : 0);
    glBindVertexArray(g.vao);
    if (e.occlusion) glBeginQuery(GL_ANY_SAMPLES_PASSED, e.occlusion->query);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    if (e.occlusion) {
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        e.occlusion->queried = true;
    }
    ++stats_.drawCalls;
    stats_.triangles += g.indexCount / 3;
}

void GlRenderer::opaquePass(const FramePlan& f) {
    useSceneBuilds(f);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    // Handed over halfway, software GL's threads rasterise the nearer half while the main thread
    // prepares the rest. On two cores, paced to 60, that took the p99 from 27 ms to 19-21.
    std::size_t halfway = 0, issued = 0;
    if (handOffHalfway_) {
        for (const FramePlan::Entry& e : f.opaque) halfway += e.mesh->triangleCount();
        halfway = std::max<std::size_t>(halfway / 2, 1);
    }
    for (const FramePlan::Entry& e : f.opaque) {
        drawEntry(e);
        if (!halfway) continue;
        issued += e.mesh->triangleCount();
        if (issued < halfway) continue;
        glFlush();
        halfway = 0;
    }
}

// The sky fills only what no mesh covered.
void GlRenderer::skyPass(const FramePlan& f) {
    const render::CameraView& cam = *f.scene.camera;
    const render::Environment& env = f.scene.environment;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    sceneBuild_ = -1;
    const glm::mat4 inv = glm::inverse(f.viewProj);
    glUniformMatrix4fv(u_->sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(u_->sky.camPos, 1, glm::value_ptr(cam.position));
    glUniform3fv(u_->sky.top, 1, glm::value_ptr(env.skyTop));
    glUniform3fv(u_->sky.horizon, 1, glm::value_ptr(env.skyHorizon));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Over the sky, without writing depth (the sky pass left it off).
void GlRenderer::transparentPass(const FramePlan& f) {
    if (f.blended.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    for (const FramePlan::Entry& e : f.blended) drawEntry(e);
    glDisable(GL_BLEND);
}

// The scaled picture over the whole window's.
void GlRenderer::stretchPass(const FramePlan& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, f.size.x, f.size.y);
    glDisable(GL_CULL_FACE);
    if (f.over) {
        // The stretch costs what shading does: it too leaves out what the covers hide.
        glClear(GL_DEPTH_BUFFER_BIT);
        coverPass(f);
        glDepthFunc(GL_LESS);  // the stretched picture lies at mid depth, behind the covers
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glUseProgram(stretchProgram_);
    glUniform1i(u_->stretchPicture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaledColorTex_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::drawUi(const ui::UiDrawList& list) {
    if (list.empty() || list.vertices.empty() || list.screenSize.x <= 0 || list.screenSize.y <= 0) return;
    ensureTargets(size_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(u_->ui.screen, static_cast<float>(list.screenSize.x), static_cast<float>(list.screenSize.y));
    glUniform1i(u_->ui.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const ui::UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        GLuint tex = whiteTex_;
        if (cmd.texture != ui::kNoTexture) {
            if (const ui::UiTexture* t = list.texture(cmd.texture); t && t->width > 0 && t->height > 0) {
                GpuTexture& g = textures_[t->id];
                if (!g.tex || g.version != t->version) {
                    ++stats_.textureUploads;
                    if (!g.tex) glGenTextures(1, &g.tex);
                    glBindTexture(GL_TEXTURE_2D, g.tex);
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    if (t->format == ui::TextureFormat::Alpha8) {
                        // Coverage reads as white with that alpha, so the shader needs no second
                        // mode (spelt out texel by texel: ES has no swizzle).
                        std::vector<std::uint8_t> rgba(t->pixels.size() * 4, 255);
                        for (size_t i = 0; i < t->pixels.size(); ++i) rgba[i * 4 + 3] = t->pixels[i];
                        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                     rgba.data());
                    } else {
                        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                     t->pixels.data());
                    }
                    const GLint filter = t->linearFilter ? GL_LINEAR : GL_NEAREST;
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                    g.version = t->version;
                }
                tex = g.tex;
            }
        }
        glBindTexture(GL_TEXTURE_2D, tex);
        stats_.uiTriangles += cmd.indexCount / 3;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::present(glm::ivec2 windowSize) {
    if (toWindow_) return;  // drawn there already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

std::vector<std::uint8_t> GlRenderer::readPixels(glm::ivec2& size) const {
    size = size_;
    std::vector<std::uint8_t> rows(static_cast<size_t>(size_.x) * size_.y * 4);
    if (!fbo_ && !toWindow_) return rows;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // In a window the last picture is read from the back buffer the swap showed, which Mesa keeps
    // as it was (a driver that does not gives an undefined picture: pictures come from hidden windows).
    if (toWindow_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> out(rows.size());
    const size_t stride = static_cast<size_t>(size_.x) * 4;
    for (int y = 0; y < size_.y; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(size_.y - 1 - y) * stride], stride);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace engine::sdl
