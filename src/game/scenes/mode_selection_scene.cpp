// Mode selection's objects: two mode cards with the highlight behind the chosen one, play, back and
// the loading panel that free drive shows.
#include "scenes/mode_selection_scene.h"

#include "content/menu_kit.h"
#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/scene_object.h"
#include "frontend/ModeSelection.h"
#include "scenes/menu_backdrop.h"
#include "scenes/spawn_sound_manager.h"

namespace game::scenes {
namespace {
namespace ui = content::ui;
namespace menu = content::menu;
using engine::SceneObject;

// With centres 250 either side of the middle, the 440-wide cards leave a gap of 500 - 440 = 60.
// The highlight is 28 larger than a card, 14 on each side, so it stays clear of the other one.
constexpr glm::vec2 kCardSize{440, 300};
constexpr float kCardX = 250.0f, kCardY = 40.0f;

// Returns the button itself so that the caller can listen to its onClick; x is the card's only
// placement that differs, as both share kCardY.
engine::ui::Button& modeCard(SceneObject& screen, const std::string& name, const std::string& title,
                             const std::string& text, float x) {
    // The button's own caption stays empty because title and text are separate labels with their
    // own size and colour.
    auto& b = ui::button(screen, name, "", {.position = {x, kCardY}, .size = kCardSize}, ui::colours::panelLight);
    // Anchor and pivot are both the top centre, so the title box fills 28 to 98 below the card's
    // top edge.
    SceneObject& t = ui::element(b.object(), "Title", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                                       .position = {0, -28}, .size = {380, 70}});
    ui::label(t, "Label", title, {.size = 48.0f, .bold = true, .colour = ui::colours::accent});
    SceneObject& d = ui::element(b.object(), "Text", {.position = {0, -40}, .size = {380, 150}});
    ui::label(d, "Label", text, {.size = 28.0f, .colour = ui::colours::hint});
    return b;
}

}  // namespace

void buildModeSelection(SceneObject& root, const content::GameContent& content) {
    auto& mode = root.createChild("ModeSelection").addComponent<ModeSelection>();
    mode.sound = spawnSoundManager(root, {.menuMusic = true}).manager;
    buildMenuBackdrop(root, content);

    SceneObject& screen = menu::screen(root, "Choose a mode");
    // The highlight is drawn behind the cards, a frame round the chosen one; it starts at the mode
    // in force, which play keeps when no card is pressed.
    mode.selectedImage = &ui::element(screen, "selectedImage",
                                      {.position = {ModeSelection::freeMode ? kCardX : -kCardX, kCardY},
                                       .size = kCardSize + glm::vec2(28)});
    ui::panel(*mode.selectedImage, ui::colours::accent, 30.0f, false);

    // Career stands at -kCardX and free drive at +kCardX. The highlight's starting position picks
    // its sign from freeMode by the same rule, so swapping the cards means changing both.
    auto& career = modeCard(screen, names::ui::career, "Career", "Thirty levels: serve every stop before the clock runs out.",
                            -kCardX);
    auto& free = modeCard(screen, names::ui::freeDrive, "Free drive", "The whole town to yourself: no stops, no clock.", kCardX);
    auto& play = ui::button(screen, names::ui::play, "Play",
                            {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                             .position = {0, 40}, .size = {340, 110}},
                            ui::colours::go);
    auto& back = menu::backButton(screen);

    // The handlers outlive this function: each captures the component that mode refers to, not a
    // local. Career and Free also receive the clicked button's object, which Play and Back have no
    // use for.
    mode.listen(career.onClick, [&mode](SceneObject& b) { mode.Career(b); });
    mode.listen(free.onClick, [&mode](SceneObject& b) { mode.Free(b); });
    mode.listen(play.onClick, [&mode](SceneObject&) { mode.Play(); });
    mode.listen(back.onClick, [&mode](SceneObject&) { mode.Back(); });

    const menu::Dialog loading = menu::dialog(root, names::ui::loading, "Loading...", "The town is getting ready.");
    mode.loading = loading.root;
}

}  // namespace game::scenes
