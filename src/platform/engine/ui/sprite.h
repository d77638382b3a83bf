// Sprites: regions of RGBA textures that images draw, and the procedural art the UI is made of
// (rounded panels, discs, rings), drawn with signed distances so their edges stay smooth.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

// A fresh id for a texture (ids are never reused within a run).
TextureId allocateTextureId();

struct Sprite {
    std::shared_ptr<const UiTexture> texture;
    glm::vec2 uvMin{0.0f, 0.0f};  // uv of the top-left texel corner of the region
    glm::vec2 uvMax{1.0f, 1.0f};
    // Nine-slice border in texels: left, bottom, right, top. Zero draws the sprite stretched.
    glm::vec4 border{0.0f};
    // Texels of the sprite per canvas unit when sliced: 2 keeps corners crisp on 2x screens.
    float pixelsPerUnit = 1.0f;
    // Round art is drawn (whole, not sliced or filled) over an octagon round its visible texels and,
    // for a ring, with an octagon inside its hole left out, so that no transparent texel is shaded:
    // radii as fractions of the half-size; 0 draws the whole rectangle, and no hole.
    float roundOutline = 0.0f;
    float roundHole = 0.0f;
    // Where the art is known to be wholly opaque, so that an opaque image of it hides what lies
    // under it: a disc of `solidRadius` (a fraction of the half-size, drawn whole), or the whole
    // rectangle but for its corners, rounded by `solidCorner` texels (sliced). 0 and -1: unknown.
    float solidRadius = 0.0f;
    float solidCorner = -1.0f;

    glm::vec2 sizeInTexels() const;
    bool valid() const { return texture != nullptr; }
};

// Makes a texture of `width` × `height` texels whose colour at the texel centre (x, y) — x right,
// y down, both in texels from the top-left corner — is `shade(x, y)`, straight alpha.
std::shared_ptr<UiTexture> paintTexture(int width, int height,
                                        const std::function<glm::vec4(float x, float y)>& shade);

// --- signed distances (negative inside) and edge coverage, for painting
float sdRoundedBox(glm::vec2 p, glm::vec2 halfSize, float radius);  // p from the centre
float sdCircle(glm::vec2 p, float radius);
// Coverage of a pixel whose centre lies `distance` texels from an edge: smooth over one texel.
float edgeCoverage(float distance);

// --- ready-made white art, tinted by the image's colour
// A rounded rectangle, sliceable: corners of `radius` texels; draws at any size.
Sprite roundedRectSprite(float radius, float pixelsPerUnit = 2.0f);
// A filled circle of `diameter` texels.
Sprite discSprite(int diameter = 128);
// A ring: a circle with a hole, `thickness` as a fraction of the radius (the parking ring).
Sprite ringSprite(int diameter = 256, float thickness = 0.22f);

}  // namespace engine::ui
