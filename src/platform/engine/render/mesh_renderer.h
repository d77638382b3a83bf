// MeshRenderer: draws a mesh with a material at its object's placement, while the object is shown
// and the component is switched on.
#pragma once

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr shape, const Material& look) : mesh(std::move(shape)), material(look) {}

    MeshPtr mesh;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    // A cheaper mesh with the same outline (no windows, no trim): drawn instead of `mesh` from
    // `farDistance` metres on, and for the shadow, which cannot show the detail anyway, unless
    // `farMeshCastsShadow` is off (the far mesh leaves out thin parts whose shadows show near by).
    MeshPtr farMesh;
    float farDistance = 90.0f;
    bool farMeshCastsShadow = true;
};

}  // namespace engine::render
