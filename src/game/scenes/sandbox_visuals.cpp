// The sandbox's visuals. The physics objects come from the town grid and the vehicle package;
// everything here only draws on them, reading their placement and the controller's state.
#include "scenes/sandbox_visuals.h"

#include <algorithm>

#include "content/palette.h"
#include "content/town_meshes.h"
#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "presentation/ChaseCamera.h"
#include "presentation/SandboxDashboard.h"

namespace game {

using engine::SceneObject;

void dressSandboxTown(SceneObject& root, const TownGrid& town, const TownGridLayout& layout) {
    engine::render::Environment env;
    // Far enough to see down a few blocks, near enough that the far town costs nothing to draw.
    env.fogStart = 90.0f;
    env.fogEnd = 260.0f;
    root.createChild("Environment").addComponent<engine::render::RenderSettings>(env);
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({50, -35, 0});
    sun.addComponent<engine::render::Light>();

    SceneObject& parent = town.root ? *town.root : root;
    content::buildGround(town.ground ? *town.ground : parent, layout.groundSize + 200.0f, layout.groundSize + 200.0f);
    // Streets: the grid's street lines, a 2 m sidewalk on each side of the asphalt.
    if (town.streetLines.size() >= 2) {
        content::RoadGrid grid;
        grid.origin = {town.streetLines.front(), town.streetLines.front()};
        grid.linesX = grid.linesZ = static_cast<int>(town.streetLines.size());
        grid.spacing = town.streetLines[1] - town.streetLines[0];
        grid.style.sidewalkWidth = 2.0f;
        grid.style.roadWidth = std::max(layout.street - 2.0f * grid.style.sidewalkWidth, 6.0f);
        content::buildRoadGrid(parent, grid);
        for (size_t i = 0; i + 1 < town.streetLines.size(); ++i)
            for (size_t j = 0; j + 1 < town.streetLines.size(); ++j) {
                const float x = (town.streetLines[i] + town.streetLines[i + 1]) * 0.5f;
                const float z = (town.streetLines[j] + town.streetLines[j + 1]) * 0.5f;
                content::buildBlockTrees(parent, grid.spacing - layout.street, 7.0f, layout.maxWidth * 0.5f + 1.5f,
                                         static_cast<std::uint32_t>(i * 97 + j))
                    .setLocalPosition({x, 0, z});
            }
    }
    std::uint32_t seed = 1;
    for (SceneObject* b : town.buildings) {
        const auto* box = b->getComponent<engine::BoxCollider>();
        if (!box) continue;
        content::buildBuilding(*b, box->size(), seed++);
    }
    // The edge walls in the kerb's grey, so the end of the town reads as a wall, not as air.
    for (SceneObject* w : town.edgeWalls) {
        const auto* box = w->getComponent<engine::BoxCollider>();
        if (!box) continue;
        engine::render::MeshBuilder mesh;
        mesh.box(box->centre(), box->size(), content::palette::kerb);
        content::addMeshChild(*w, "look", mesh.build());
    }
}

void addSandboxCameraAndHud(SceneObject& root, const BusParts& bus) {
    SceneObject& cam = root.createChild("Main Camera");
    cam.addComponent<engine::render::Camera>().fieldOfView = 55.0f;
    cam.addComponent<ChaseCamera>(bus.anchor(CameraAnchor::Chase), 11.0f, 3.8f);

    namespace ui = content::ui;
    SceneObject& hud = ui::canvas(root, names::ui::canvas, ui::layers::hud).object();
    SceneObject& speedBox = ui::element(hud, "Speed", {.anchor = ui::anchors::bottomLeft, .pivot = ui::anchors::bottomLeft,
                                                       .position = {28, 20}, .size = {360, 90}});
    auto& speed = ui::label(speedBox, "Label", "0 km/h",
                            {.size = 64.0f, .align = engine::ui::TextAnchor::LowerLeft, .bold = true,
                             .colour = ui::colours::accent});
    speed.outlineColour = {0.1f, 0.1f, 0.1f, 0.9f};
    SceneObject& helpBox = ui::element(hud, "Help", {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::topLeft,
                                                     .position = {20, -14}, .size = {1240, 40}});
    auto& help = ui::label(helpBox, "Label", "", {.size = 22.0f, .align = engine::ui::TextAnchor::UpperLeft});
    bus.root->addComponent<SandboxDashboard>(*bus.controller, *bus.wheels, *bus.backlights, speed, help);
}

}  // namespace game
