// Decorations only: nothing here takes a press, so the aids never stand in a finger's way.
#include "presentation/driving_aids_hud.h"

#include "content/ui_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "presentation/hud_art.h"

namespace game {
namespace {

namespace kit = content::ui;
namespace anchors = kit::anchors;
namespace eu = engine::ui;
using engine::SceneObject;


// One line always: a long name or distance shrinks the letters instead of breaking the line.
eu::Text& oneLine(SceneObject& parent, const std::string& name, const kit::TextStyle& style) {
    eu::Text& t = kit::label(parent, name, "", style);
    t.wrap = false;
    t.bestFit = true;
    return t;
}

void buildGuide(SceneObject& place, DrivingAidsHud& parts) {
    SceneObject& panel = kit::filler(place, "guide");
    kit::panel(panel, kit::colours::panel, 20.0f, false);
    // The arrow hangs on its centre, so turning it about z spins it in place instead of swinging
    // it across the card. With the centre 42 in from the left, its 64 wide box spans 10 to 74.
    SceneObject& arrow = kit::element(panel, "arrow", {.anchor = anchors::middleLeft, .pivot = anchors::centre,
                                                       .position = {42, 0}, .size = {64, 64}});
    hudPicture(arrow, kit::colours::go, guideArrowSprite());
    SceneObject& textBox = kit::element(panel, "distance", {.anchor = anchors::middleRight, .pivot = anchors::middleRight,
                                                            .position = {-10, 0}, .size = {248, 70}});
    parts.guideText = &oneLine(textBox, "text", {.size = 30.0f, .align = eu::TextAnchor::MiddleLeft, .bold = true,
                                                 .colour = kit::colours::accent});
    parts.guidePanel = &panel;
    parts.guideArrow = &arrow;
    // Only the card is switched off, not the place it fills, so guidePanel is the object to switch
    // on when there is something to show.
    panel.setActive(false);
}

// The bus seen from above, front up, the four dots on its corners where the pads must be.
void buildParkingCard(SceneObject& place, DrivingAidsHud& parts) {
    SceneObject& card = kit::filler(place, "parking");
    kit::panel(card, kit::colours::panel, 20.0f, false);
    // The pad rims reach 13 past each corner of this body: 17 to 81 across, and 1 short of the top
    // and bottom of a card 104 high. A larger bus or dot would spill over the card.
    SceneObject& bus = kit::element(card, "bus", {.anchor = anchors::middleLeft, .pivot = anchors::middleLeft,
                                                  .position = {30, 0}, .size = {38, 76}});
    eu::Image& body = hudPicture(bus, {1, 1, 1, 1}, eu::roundedRectSprite(10.0f));
    body.type = eu::Image::Type::Sliced;
    parts.busBody = &body;
    // The windscreen marks the front.
    SceneObject& screen = kit::element(bus, "windscreen", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                           .position = {0, -6}, .size = {30, 12}});
    eu::Image& glass = hudPicture(screen, {0.15f, 0.2f, 0.3f, 0.9f}, eu::roundedRectSprite(4.0f));
    glass.type = eu::Image::Type::Sliced;
    // This order fixes what each padDots index means. The front points up, so 0 and 1 are the
    // front pads and 2 is the back left; reordering it would put a pad's state on the wrong
    // corner.
    const glm::vec2 corners[4] = {anchors::topLeft, anchors::topRight, anchors::bottomLeft, anchors::bottomRight};
    for (size_t i = 0; i < 4; ++i) {
        SceneObject& dot = kit::element(bus, "pad " + std::to_string(i), {.anchor = corners[i], .pivot = anchors::centre,
                                                                          .size = {22, 22}});
        // A rim 26 across under a light of 20 leaves a dark edge 3 wide, which keeps a white light
        // visible on the white body.
        hudPicture(kit::element(dot, "rim", {.size = {26, 26}}), {0, 0, 0, 0.8f}, eu::discSprite(64));
        parts.padDots[i] = &hudPicture(kit::element(dot, "light", {.size = {20, 20}}), {1, 1, 1, 1}, eu::discSprite(64));
    }
    SceneObject& title = kit::element(card, "title", {.anchor = anchors::topRight, .pivot = anchors::topRight,
                                                      .position = {-12, -8}, .size = {220, 34}});
    kit::label(title, "text", "PARK ON ALL 4", {.size = 22.0f, .align = eu::TextAnchor::MiddleLeft, .bold = true,
                                                .colour = kit::colours::hint})
        .wrap = false;
    // On a card 104 high the status fills 8 to 62 up from the bottom and the title 62 to 96, so
    // the two rows meet without overlapping; making one taller means moving the other.
    SceneObject& status = kit::element(card, "status", {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                                        .position = {-12, 8}, .size = {220, 54}});
    parts.padStatus = &oneLine(status, "text", {.size = 40.0f, .align = eu::TextAnchor::MiddleLeft, .bold = true});
    parts.parkingCard = &card;
    card.setActive(false);
}

// Beside the dial's lower left, where the zero mark is: read with the speed.
void buildGear(SceneObject& dial, DrivingAidsHud& parts) {
    SceneObject& badge = kit::element(dial, "gear", {.anchor = anchors::bottomLeft, .pivot = anchors::centre,
                                                     .position = {-4, 22}, .size = {52, 52}});
    hudPicture(kit::element(badge, "rim", {.size = {58, 58}}), {1, 1, 1, 0.85f}, eu::discSprite(128));
    parts.gearBadge = &hudPicture(kit::element(badge, "disc", {.size = {52, 52}}), {0.32f, 0.35f, 0.42f, 1.0f},
                               eu::discSprite(128));
    // The badge is not hidden like the two cards, so it needs a letter from the start.
    parts.gearLetter = &kit::label(kit::element(badge, "letter", {.size = {52, 52}}), "text", "N",
                                   {.size = 34.0f, .bold = true});
}

}  // namespace

// Call it once, on parts that buildHud has filled: the three places are dereferenced here, and a
// second call would add a second set of pieces. The pointers returned are good only while the
// HUD's objects live.
DrivingAidsHud buildDrivingAidsHud(const HudParts& hud) {
    DrivingAidsHud parts;
    buildGuide(*hud.stopGuide, parts);
    buildParkingCard(*hud.parkingAid, parts);
    buildGear(*hud.speedometer, parts);
    return parts;
}

}  // namespace game
