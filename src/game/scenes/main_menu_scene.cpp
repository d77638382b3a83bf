// The main menu's objects: the screen with play, settings and the links; the settings dialog with
// the two volume sliders and the graphics and transmission toggles, each showing its mark; the exit
// dialog; the splash. MainMenuScipt does the rest.
#include "scenes/main_menu_scene.h"

#include "content/menu_kit.h"
#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/scene_object.h"
#include "frontend/MainMenuScipt.h"
#include "frontend/RevealAfterSplash.h"
#include "frontend/SplashOverlay.h"
#include "presentation/SoundManager.h"
#include "tween/tween_system.h"
#include "scenes/menu_backdrop.h"
#include "scenes/spawn_sound_manager.h"

namespace game::scenes {
namespace {
namespace ui = content::ui;
namespace menu = content::menu;
using engine::SceneObject;

// A caption on the left of a settings row, at height `y` of the card.
void rowCaption(SceneObject& card, const std::string& name, const std::string& text, float y) {
    // The pivot is the middle of the left edge, so `y` is the row's centre line, measured from the
    // card's top: at -130 the 64-high caption covers 98 to 162 below it. The controls pivot on the
    // middle of their right edge, so giving them the same `y` lines the two up.
    SceneObject& o = ui::element(card, name, {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::middleLeft,
                                              .position = {48, y}, .size = {260, 64}});
    ui::label(o, "Label", text, {.size = 32.0f, .align = engine::ui::TextAnchor::MiddleLeft});
}

// A toggle button whose face shows one of two marks; the menu shows and hides the marks.
struct Mark {
    // `object` is a reference to one of the menu's own pointer fields. Building the mark fills
    // that field directly, so a Mark is needed only during the call to toggle, while the field it
    // names lives on in the menu.
    const char* name;
    const char* text;
    SceneObject*& object;
};
// The marks all fill the same button face and so lie on top of each other; nothing here picks one,
// and the labels overlap until the menu leaves a single mark active. `third` is for a setting with
// three states and stays null for one with two.
engine::ui::Button& toggle(SceneObject& card, const std::string& name, float y, Mark first, Mark second,
                           const Mark* third = nullptr) {
    auto& b = ui::button(card, name, "", {.anchor = ui::anchors::topRight, .pivot = ui::anchors::middleRight,
                                          .position = {-48, y}, .size = {300, 72}});
    SceneObject& face = b.object();
    first.object = &ui::filler(face, first.name);
    ui::label(*first.object, "Label", first.text, {.size = 30.0f, .bold = true});
    second.object = &ui::filler(face, second.name);
    ui::label(*second.object, "Label", second.text, {.size = 30.0f, .bold = true, .colour = ui::colours::accent});
    if (third) {
        // `third` points to a const Mark, but that only fixes which field the reference names; the
        // field itself can still be written.
        third->object = &ui::filler(face, third->name);
        ui::label(*third->object, "Label", third->text, {.size = 30.0f, .bold = true});
    }
    return b;
}

// The rows stand 80 apart, from -130 to -370. The sliders are 64 high and the toggles 72, so the
// two toggles keep 8 units between them; a taller control needs a wider step. Captions end at 48 +
// 260 = 308 from the left, and on a card 760 wide the sliders begin at 760 - 48 - 360 = 352.
void buildSettingsDialog(SceneObject& root, MainMenuScipt& m) {
    const menu::Dialog d = menu::dialog(root, names::ui::settingsDialog, "Settings", "", {760, 560});
    m.SettingDialoge = d.root;
    SceneObject& card = *d.panel;
    rowCaption(card, "EffectsCaption", "Effects", -130);
    m.soundSlider = &ui::slider(card, names::ui::effectsSlider, {.anchor = ui::anchors::topRight, .pivot = ui::anchors::middleRight,
                                                        .position = {-48, -130}, .size = {360, 64}});
    rowCaption(card, "MusicCaption", "Music", -210);
    m.musicSlider = &ui::slider(card, names::ui::musicSlider, {.anchor = ui::anchors::topRight, .pivot = ui::anchors::middleRight,
                                                      .position = {-48, -210}, .size = {360, 64}});
    rowCaption(card, "GraphicsCaption", "Graphics", -290);
    // A named local, because toggle takes the optional third mark by address and a temporary has
    // none to give.
    const Mark automatic{"graphicsAuto", "Auto", m.graphicsAuto};
    auto& graphics = toggle(card, names::ui::graphics, -290, {names::ui::graphicsHigh, "High", m.graphicsHigh},
                            {names::ui::graphicsLow, "Low", m.graphicsLow}, &automatic);
    rowCaption(card, "TransmissionCaption", "Transmission", -370);
    auto& transmission = toggle(card, names::ui::transmission, -370, {names::ui::automatic, "Automatic", m.TAuto}, {names::ui::manual, "Manual", m.TManual});
    auto& close = menu::dialogButton(d, names::ui::close, "Close", 0, ui::colours::go);

    // The slider pointers were filled above, so this wiring has to come after the rows are built.
    // Sliders pass on their new value, while the buttons' handlers ignore the pressed object. Each
    // toggle has one handler for all its states, so the menu itself works out which state comes
    // next.
    m.listen(m.soundSlider->onValueChanged, [&m](float v) { m.onSoundSlider(v); });
    m.listen(m.musicSlider->onValueChanged, [&m](float v) { m.onMusicSlider(v); });
    m.listen(graphics.onClick, [&m](SceneObject&) { m.GraphicsBtn(); });
    m.listen(transmission.onClick, [&m](SceneObject&) { m.TransmissionNext(); });
    m.listen(close.onClick, [&m](SceneObject&) { m.SettingDialogeClose(); });
}

void buildExitDialog(SceneObject& root, MainMenuScipt& m) {
    const menu::Dialog d = menu::dialog(root, names::ui::exitDialog, "Leave the game?", "Your progress is kept.");
    m.Exitdialoge = d.root;
    // Offsets of -130 and 130 put the pair evenly about the middle, where a dialog with a single
    // button uses 0.
    auto& yes = menu::dialogButton(d, "Yes", "Yes", -130, ui::colours::stop);
    auto& no = menu::dialogButton(d, names::ui::no, "No", 130, ui::colours::go);
    m.listen(yes.onClick, [&m](SceneObject&) { m.ExitYes(); });
    m.listen(no.onClick, [&m](SceneObject&) { m.ExitNo(); });
}

// A full-screen card with the game's name; it takes the presses meant for the menu under it.
SceneObject& buildSplash(SceneObject& root) {
    SceneObject& splash = ui::canvas(root, names::ui::splash, ui::layers::dialogs).object();
    ui::backdrop(splash, "Backdrop", ui::colours::backdrop, true);
    SceneObject& name = ui::element(splash, "Name", {.position = {0, 40}, .size = {1000, 140}});
    ui::label(name, "Label", "Town Bus Driver", {.size = 96.0f, .bold = true, .colour = ui::colours::accent});
    SceneObject& line = ui::element(splash, "Line", {.position = {0, -70}, .size = {1000, 60}});
    ui::label(line, "Label", "Pick up the town's passengers, stop by stop", {.size = 34.0f, .colour = ui::colours::hint});
    return splash;
}

}  // namespace

// The menu component is made first because the later steps store their objects in its fields and
// bind their handlers to it. The handlers hold it by reference, so it has to be alive whenever one
// of them runs.
void buildMainMenu(SceneObject& root, const content::GameContent& content, const MainMenuOptions& options) {
    auto& m = root.createChild("MainMenu").addComponent<MainMenuScipt>();
    m.sound = spawnSoundManager(root, {.menuMusic = true}).manager;
    engine::SceneObject& backdrop = *buildMenuBackdrop(root, content).root;

    // The title on its plate sits under the banner the menu asks for at the top of the screen;
    // play and settings stand on the left, leaving the bus at its stop in view on the right.
    SceneObject& screen = ui::canvas(root, names::ui::canvas, ui::layers::screen).object();
    screen.getComponent<engine::ui::Canvas>()->navigable = true;
    SceneObject& plate = menu::glassPanel(screen, "TitlePlate", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                                                .position = {0, -70}, .size = {900, 130}});
    // The emblem covers 34 to 178 from the plate's left. The title, set from the right, begins at
    // 900 - 34 - 680 = 186, so only 8 units part them; widening either one makes them overlap.
    menu::busEmblem(plate, "Emblem", {.anchor = ui::anchors::middleLeft, .pivot = ui::anchors::middleLeft,
                                      .position = {34, 0}, .size = {144, 81}});
    SceneObject& title = ui::element(plate, "Title", {.anchor = ui::anchors::middleRight, .pivot = ui::anchors::middleRight,
                                                      .position = {-34, 0}, .size = {680, 110}});
    ui::label(title, "Label", "Town Bus Driver", {.size = 76.0f, .bold = true, .colour = ui::colours::accent});

    // Play, its glow, settings and the panel are all placed from this point, so the group moves as
    // one. Around it the panel reaches 160 up and down; play, at +70, covers 130 to 10, and
    // settings, at -80, covers -36 to -124.
    constexpr glm::vec2 kColumn{330, -40};  // the middle of the buttons' column, from the middle left
    menu::glassPanel(screen, "Buttons", {.anchor = ui::anchors::middleLeft, .position = kColumn, .size = {440, 320}});
    // A soft light behind play that swells and fades back, to draw the eye to the way in.
    SceneObject& glow = ui::element(screen, "PlayGlow", {.anchor = ui::anchors::middleLeft, .position = kColumn + glm::vec2(0, 70),
                                                         .size = {396, 136}});
    ui::panel(glow, {0.55f, 1.0f, 0.62f, 0.38f}, 36.0f, false);
    // The glow is 8 units larger than play on each side at rest. The uneven scale keeps that rim
    // about even at the peak: 396 * 1.05 = 416 and 136 * 1.14 = 155, roughly 18 beyond play's 380
    // by 120 each way. The glow is created before play so that it stays behind it.
    engine::tween::TweenSystem::of(root.engine()).scale(glow, {.to = glm::vec3(1.05f, 1.14f, 1.0f), .duration = 0.9f});
    auto& play = ui::button(screen, names::ui::play, "Play", {.anchor = ui::anchors::middleLeft, .position = kColumn + glm::vec2(0, 70),
                                                     .size = {380, 120}},
                            ui::colours::go);
    auto& settingsButton = ui::button(screen, names::ui::settings, "Settings", {.anchor = ui::anchors::middleLeft,
                                                                       .position = kColumn + glm::vec2(0, -80),
                                                                       .size = {300, 88}});
    m.listen(play.onClick, [&m](SceneObject& b) { m.PlayClicked(b); });
    m.listen(settingsButton.onClick, [&m](SceneObject&) { m.SettingBtn(); });

    // The links along the bottom.
    const struct {
        // `x` is measured from the bottom centre; steps of 320 with buttons 260 wide leave gaps of
        // 60.
        const char* name;
        const char* text;
        float x;
    } links[] = {{"MoreApps", "More games", -320}, {"RateUs", "Rate us", 0}, {"Privacy", "Privacy", 320}};
    // Kept by position in `links`, since each link has a different handler below: reordering the
    // table means reordering the listeners too.
    engine::ui::Button* linkButtons[3];
    for (size_t i = 0; i < 3; ++i)
        linkButtons[i] = &ui::button(screen, links[i].name, links[i].text,
                                     {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                                      .position = {links[i].x, 36}, .size = {260, 76}},
                                     ui::colours::neutral);
    m.listen(linkButtons[0]->onClick, [&m](SceneObject& b) { m.MoreApps(b); });
    m.listen(linkButtons[1]->onClick, [&m](SceneObject& b) { m.feedBack(b); });
    m.listen(linkButtons[2]->onClick, [&m](SceneObject&) { m.openPrivacy(); });

    buildSettingsDialog(root, m);
    buildExitDialog(root, m);

    // Built even when it is not to be shown, so the menu's `splash` is set either way; the option
    // only decides whether it starts active.
    m.splash = &buildSplash(root);
    m.splash->addComponent<SplashOverlay>().menu = &m;
    m.splash->setActive(options.showSplash);
    // The backdrop is switched off while the splash is up. RevealAfterSplash sits on an object of
    // its own under the root, so switching off the splash or the backdrop does not switch it off
    // too. Without a splash the backdrop simply stays active.
    if (options.showSplash) {
        backdrop.setActive(false);
        auto& reveal = root.createChild("RevealAfterSplash").addComponent<RevealAfterSplash>();
        reveal.splash = m.splash;
        reveal.hidden = &backdrop;
    }
}

}  // namespace game::scenes
