// The front end's pieces: layout constants of the menu screens and the painted art of the tiles.
#include "content/menu_kit.h"

#include "content/palette.h"

#include <algorithm>
#include <array>

#include "engine/scene_object.h"
#include "engine/ui/ui_builders.h"

namespace game::content::menu {
using engine::SceneObject;
namespace eu = engine::ui;

SceneObject& screen(SceneObject& root, const std::string& title) {
    auto& c = ui::canvas(root, "Canvas", ui::layers::screen);
    c.navigable = true;
    SceneObject& o = c.object();
    ui::backdrop(o, "Backdrop", ui::colours::backdrop);
    SceneObject& t = ui::element(o, "Title", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                              .position = {0, -66}, .size = {760, 80}});
    ui::label(t, "Label", title, {.size = 56.0f, .bold = true, .colour = ui::colours::accent});
    return o;
}

eu::Button& backButton(SceneObject& screen) {
    return ui::button(screen, "Back", "Back",
                      {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::topLeft, .position = {24, -66},
                       .size = {180, 76}},
                      ui::colours::neutral);
}

Dialog dialog(SceneObject& root, const std::string& name, const std::string& title, const std::string& message,
              glm::vec2 size) {
    Dialog d;
    auto& c = ui::canvas(root, name, ui::layers::dialogs);
    c.navigable = true;
    d.root = &c.object();
    ui::backdrop(*d.root, "Shade", ui::colours::shade, true);
    d.panel = &ui::element(*d.root, "Card", {.size = size});
    ui::panel(*d.panel, ui::colours::panelLight);
    SceneObject& t = ui::element(*d.panel, "Title", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                                     .position = {0, -20}, .size = {size.x - 60, 64}});
    ui::label(t, "Label", title, {.size = 44.0f, .bold = true, .colour = ui::colours::accent});
    SceneObject& m = ui::element(*d.panel, "Message", {.position = {0, 12}, .size = {size.x - 80, size.y - 230}});
    d.message = &ui::label(m, "Label", message, {.size = 32.0f});
    d.root->setActive(false);
    return d;
}

eu::Button& dialogButton(const Dialog& d, const std::string& name, const std::string& text, float x, glm::vec4 colour) {
    return ui::button(*d.panel, name, text,
                      {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre, .position = {x, 28},
                       .size = {220, 80}},
                      colour);
}

SceneObject& padlock(SceneObject& parent, const std::string& name, const ui::Place& place, glm::vec4 colour) {
    SceneObject& lock = ui::element(parent, name, place);
    // The shackle: a ring whose lower half the body covers.
    SceneObject& shackle = eu::createStretchedElement(
        lock, "Shackle", {.anchorMin = {0.22f, 0.42f}, .anchorMax = {0.78f, 0.98f}});
    auto& ring = shackle.addComponent<eu::Image>();
    ring.sprite = eu::ringSprite(128, 0.3f);
    ring.preserveAspect = true;
    ring.colour = colour;
    ring.raycastTarget = false;
    SceneObject& body = eu::createStretchedElement(lock, "Body", {.anchorMin = {0.12f, 0.0f}, .anchorMax = {0.88f, 0.58f}});
    ui::panel(body, colour, 6.0f, false);
    SceneObject& hole = eu::createStretchedElement(body, "Keyhole", {.anchorMin = {0.44f, 0.25f}, .anchorMax = {0.56f, 0.7f}});
    ui::panel(hole, ui::colours::panel, 3.0f, false);
    return lock;
}

namespace {

// A sliceable rounded tile with a lighter top half and a rim, drawn in `face` and `rim`.
eu::Sprite tileSprite(glm::vec4 face, glm::vec4 rim, float rimWidth) {
    constexpr float kRadius = 28.0f;
    constexpr int kSize = 2 * static_cast<int>(kRadius) + 8;
    const glm::vec2 half(kSize * 0.5f);
    eu::Sprite s;
    s.texture = eu::paintTexture(kSize, kSize, [&](float x, float y) {
        const float d = eu::sdRoundedBox(glm::vec2(x, y) - half, half - glm::vec2(0.5f), kRadius);
        const float rimShare = std::clamp((d + rimWidth) + 0.5f, 0.0f, 1.0f);  // 1 inside the rim
        const float light = y < half.y ? 1.12f : 1.0f;
        glm::vec4 c = glm::mix(glm::vec4(glm::vec3(face) * light, face.a), rim, rimShare);
        c.a *= eu::edgeCoverage(d);
        return c;
    });
    const float b = kRadius + 2.0f;
    s.border = {b, b, b, b};
    s.pixelsPerUnit = 2.0f;
    return s;
}

}  // namespace

eu::Sprite levelTileSprite() {
    static const eu::Sprite s = tileSprite(ui::colours::action, {0.12f, 0.32f, 0.62f, 1.0f}, 4.0f);
    return s;
}

eu::Sprite openLevelTileSprite() {
    static const eu::Sprite s = tileSprite({0.98f, 0.62f, 0.12f, 1.0f}, {1.0f, 0.95f, 0.70f, 1.0f}, 7.0f);
    return s;
}

glm::vec4 busPaint(std::size_t vehicleIndex) {
    return palette::garagePaint[vehicleIndex % std::size(palette::garagePaint)];
}

}  // namespace game::content::menu
