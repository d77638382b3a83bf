// The front end's pieces: layout constants of the menu screens and the painted art of the tiles.
#include "content/menu_kit.h"

#include "content/palette.h"

#include <algorithm>
#include <array>

#include "core/scene_names.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_builders.h"

namespace game::content::menu {
using engine::SceneObject;
namespace eu = engine::ui;

// The title is placed to share the plate's middle line: the plate runs from 62 to 150 units below
// the top edge, the title from 66 to 146, so both centre on 106. Move one and the other must move
// with it.
SceneObject& screen(SceneObject& root, const std::string& title) {
    auto& c = ui::canvas(root, names::ui::canvas, ui::layers::screen);
    c.navigable = true;
    SceneObject& o = c.object();
    glassPanel(o, "TitlePlate", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                 .position = {0, -62}, .size = {640, 88}});
    SceneObject& t = ui::element(o, "Title", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                              .position = {0, -66}, .size = {600, 80}});
    ui::label(t, "Label", title, {.size = 56.0f, .bold = true, .colour = ui::colours::accent});
    return o;
}

SceneObject& glassPanel(SceneObject& parent, const std::string& name, const ui::Place& place) {
    SceneObject& o = ui::element(parent, name, place);
    // The last argument keeps the panel from taking presses, so it cannot block the controls it
    // sets off.
    ui::panel(o, kGlass, 28.0f, false);
    return o;
}

eu::Button& backButton(SceneObject& screen) {
    return ui::button(screen, names::ui::back, "Back",
                      {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::topLeft, .position = {24, -66},
                       .size = {180, 76}},
                      ui::colours::neutral);
}

// The shade is built before the card so that the card lies over it. The returned pointers do not
// own anything, so the Dialog must not be used once its canvas is gone.
Dialog dialog(SceneObject& root, const std::string& name, const std::string& title, const std::string& message,
              glm::vec2 size) {
    Dialog d;
    auto& c = ui::canvas(root, name, ui::layers::dialogs);
    c.navigable = true;
    d.root = &c.object();
    ui::backdrop(*d.root, "Shade", ui::colours::shade, true);
    d.panel = &ui::element(*d.root, names::ui::dialogCard, {.size = size});
    ui::panel(*d.panel, ui::colours::panelLight);
    SceneObject& t = ui::element(*d.panel, "Title", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                                     .position = {0, -20}, .size = {size.x - 60, 64}});
    ui::label(t, "Label", title, {.size = 44.0f, .bold = true, .colour = ui::colours::accent});
    // The 230 units taken off the height leave room for the title (20 + 64) and the button row (28
    // + 80), 192 in all, with 38 to spare. The default 720 by 380 card gives a message box of 640
    // by 150; a card 230 high or less would leave none.
    SceneObject& m = ui::element(*d.panel, names::ui::dialogMessage, {.position = {0, 12}, .size = {size.x - 80, size.y - 230}});
    d.message = &ui::label(m, "Label", message, {.size = 32.0f});
    d.root->setActive(false);
    return d;
}

// Needs a Dialog filled in by dialog(), as a default one has no panel. Buttons are 220 wide and
// placed by their middle, so two side by side need x values more than 220 apart: -130 and 130
// leave a gap of 40.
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
    // Keeps the ring round when the place is not square.
    ring.preserveAspect = true;
    ring.colour = colour;
    ring.raycastTarget = false;
    SceneObject& body = eu::createStretchedElement(lock, "Body", {.anchorMin = {0.12f, 0.0f}, .anchorMax = {0.88f, 0.58f}});
    ui::panel(body, colour, 6.0f, false);
    // A child of the body, so its anchors are shares of the body and not of the whole lock.
    SceneObject& hole = eu::createStretchedElement(body, "Keyhole", {.anchorMin = {0.44f, 0.25f}, .anchorMax = {0.56f, 0.7f}});
    ui::panel(hole, ui::colours::panel, 3.0f, false);
    return lock;
}

SceneObject& busEmblem(SceneObject& parent, const std::string& name, const ui::Place& place) {
    SceneObject& bus = ui::element(parent, name, place);
    // Each piece a rounded panel stretched over a share of the emblem: x along the bus (its front
    // on the right), y up from the road.
    auto piece = [](SceneObject& on, const char* n, glm::vec2 from, glm::vec2 to, glm::vec4 colour, float radius) {
        SceneObject& p = eu::createStretchedElement(on, n, {.anchorMin = from, .anchorMax = to});
        ui::panel(p, colour, radius, false);
        return &p;
    };
    const glm::vec4 glass{0.16f, 0.26f, 0.38f, 1.0f}, tyre{0.10f, 0.10f, 0.12f, 1.0f};
    piece(bus, "Body", {0.0f, 0.16f}, {1.0f, 0.96f}, busPaint(0), 10.0f);
    piece(bus, "Roof", {0.03f, 0.78f}, {0.97f, 0.96f}, palette::white, 8.0f);
    for (int i = 0; i < 4; ++i) {
        // Windows are 0.14 wide at a pitch of 0.17, which leaves gaps of 0.03; the last runs from
        // 0.58 to 0.72 and clears the door at 0.77.
        const float x = 0.07f + 0.17f * static_cast<float>(i);
        piece(bus, "Window", {x, 0.48f}, {x + 0.14f, 0.74f}, glass, 4.0f);
    }
    piece(bus, "Door", {0.77f, 0.22f}, {0.86f, 0.74f}, glass, 3.0f);
    piece(bus, "Windscreen", {0.89f, 0.40f}, {0.985f, 0.74f}, glass, 4.0f);
    piece(bus, "Stripe", {0.0f, 0.34f}, {0.76f, 0.40f}, {0.85f, 0.22f, 0.16f, 1.0f}, 2.0f);
    for (float x : {0.22f, 0.72f}) {
        // At 16 by 9 this box is 2.88 by 3.06, nearly square; preserveAspect does the rest so the
        // tyre stays a circle.
        SceneObject& wheel = eu::createStretchedElement(bus, "Wheel", {.anchorMin = {x - 0.09f, 0.0f}, .anchorMax = {x + 0.09f, 0.34f}});
        auto& t = wheel.addComponent<eu::Image>();
        t.sprite = eu::discSprite(64);
        t.preserveAspect = true;
        t.colour = tyre;
        t.raycastTarget = false;
        SceneObject& hub = eu::createStretchedElement(wheel, "Hub", {.anchorMin = {0.32f, 0.32f}, .anchorMax = {0.68f, 0.68f}});
        auto& h = hub.addComponent<eu::Image>();
        h.sprite = eu::discSprite(32);
        h.preserveAspect = true;
        h.colour = palette::hub;
        h.raycastTarget = false;
    }
    return bus;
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
        // d is negative inside the box and 0 on its edge. With a rimWidth of 4 the rim fades in
        // from d = -4.5 to d = -3.5, one pixel of blending rather than a hard step.
        const float rimShare = std::clamp((d + rimWidth) + 0.5f, 0.0f, 1.0f);  // 1 inside the rim
        const float light = y < half.y ? 1.12f : 1.0f;
        glm::vec4 c = glm::mix(glm::vec4(glm::vec3(face) * light, face.a), rim, rimShare);
        c.a *= eu::edgeCoverage(d);
        return c;
    });
    // The slice border must hold the whole corner: the box is inset by 0.5, so the curve ends 28.5
    // pixels in, inside the 30 set here. Of the 64 pixels that leaves 4 in the middle to stretch.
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
    // With five paints, index 7 gives 7 % 5 = 2, the coach's blue.
    return palette::garagePaint[vehicleIndex % std::size(palette::garagePaint)];
}

}  // namespace game::content::menu
