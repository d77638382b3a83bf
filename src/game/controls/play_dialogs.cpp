// Layout and binding of the in-level dialogs: each a card on a shade that dims the town and
// takes the presses meant for it, moved through by keys or a controller as well as by touch.
#include "controls/play_dialogs.h"

#include <functional>

#include "content/ui_kit.h"
#include "controls/LevelDialogs.h"
#include "controls/ObjectiveTyping.h"
#include "core/scene_names.h"
#include "presentation/TextTyping.h"
#include "services/AdClearance.h"

namespace game {

namespace ui = content::ui;
namespace eu = engine::ui;
namespace anchors = ui::anchors;
using engine::SceneObject;

namespace {

// A hidden dialog: the shade over the whole screen and a card of `size` in its middle.
SceneObject& dialog(SceneObject& parent, const std::string& name, glm::vec2 size, SceneObject*& card) {
    SceneObject& o = ui::filler(parent, name);
    ui::backdrop(o, "shade", ui::colours::shade, true);
    // The card goes back through the reference parameter because the return value is the dialog's
    // root, the object that is shown and hidden.
    card = &ui::element(o, "card", {.size = size});
    ui::panel(*card, ui::colours::panel, 28.0f);
    // The card makes room for an MRec showing beside it rather than sitting under it.
    if (auto* clearance = parent.getComponent<AdClearance>())
        clearance->addCard(*card->getComponent<eu::RectTransform>());
    // Hidden before the caller adds titles, texts and buttons, so the card is filled under an
    // inactive root and never shows half built.
    o.setActive(false);
    return o;
}

// Puts a 70-high heading `fromTop` units below the card's top edge and returns its label, so the
// caller can keep it to rewrite later. The width is read from the card and leaves 30 free on each
// side: a 760-wide card gives a 700-wide title.
eu::Text& title(SceneObject& card, const std::string& text, float fromTop = 24.0f) {
    SceneObject& box = ui::element(card, "title", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                    .position = {0, -fromTop}, .size = {card.getComponent<eu::RectTransform>()->sizeDelta.x - 60, 70}});
    return ui::label(box, "label", text, {.size = 52.0f, .bold = true, .colour = ui::colours::accent});
}

// A row of buttons along the bottom of a card, the first one the main choice.
struct Choice {
    std::string name, text;
    glm::vec4 colour;
    // Receives the pressed button's own object, which most handlers take as their argument.
    std::function<void(SceneObject&)> onClick;
};
// Returns the buttons in the order of `choices`, so front() is the main choice; pass at least one.
// `y` is the gap between the card's bottom edge and the buttons.
std::vector<SceneObject*> buttonRow(LevelDialogs& handlers, SceneObject& card, const std::vector<Choice>& choices, float y = 36.0f) {
    std::vector<SceneObject*> made;
    const float gap = 24.0f;
    const float width = ui::kButtonSize.x;
    const float total = static_cast<float>(choices.size()) * width + static_cast<float>(choices.size() - 1) * gap;
    // The pivot is at a button's middle, so x is a centre and the row is balanced about the card's
    // middle. With button width w, three buttons stand at -(w + 24), 0 and w + 24, two at plus and
    // minus (w / 2 + 12), and a single one at 0.
    float x = -total * 0.5f + width * 0.5f;
    for (const Choice& c : choices) {
        eu::Button& b = ui::button(card, c.name, c.text,
                                   {.anchor = anchors::bottomCentre, .pivot = {0.5f, 0.0f}, .position = {x, y},
                                    .size = ui::kButtonSize},
                                   c.colour);
        handlers.listen(b.onClick, c.onClick);
        made.push_back(&b.object());
        x += width + gap;
    }
    return made;
}

// A labelled line of the card: "Cash" on the left, its value on the right.
eu::Text& valueLine(SceneObject& card, const std::string& name, const std::string& caption, float y) {
    // Caption and value share this one 520-wide box, aligned to opposite sides, so a long caption
    // and a long value would run into each other. A negative `y` moves the line down from the
    // card's top.
    SceneObject& line = ui::element(card, name, {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                  .position = {0, y}, .size = {520, 60}});
    ui::label(line, "caption", caption, {.size = 36.0f, .align = eu::TextAnchor::MiddleLeft});
    // Starts empty; the caller keeps the returned label and the figure is written later.
    return ui::label(line, "value", "", {.size = 40.0f, .align = eu::TextAnchor::MiddleRight, .bold = true,
                                         .colour = ui::colours::accent});
}

// Makes a 600-wide line with the caption in the left 150 and the slider in the right 430, which
// leaves 20 between them. The line gets the suffix "Line" so that the plain name belongs to the
// slider alone.
eu::Slider& volume(SceneObject& card, const std::string& name, const std::string& caption, float y) {
    SceneObject& line = ui::element(card, name + "Line", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                           .position = {0, y}, .size = {600, 64}});
    SceneObject& captionBox = ui::element(line, "caption", {.anchor = anchors::middleLeft, .pivot = anchors::middleLeft,
                                                             .size = {150, 64}});
    ui::label(captionBox, "label", caption, {.size = 32.0f, .align = eu::TextAnchor::MiddleLeft});
    return ui::slider(line, name, {.anchor = anchors::middleRight, .pivot = anchors::middleRight, .size = {430, 64}});
}

}  // namespace

// Builds every dialog hidden and hands out plain pointers to them, some in the result and some in
// the fields of `handlers`. The button and slider callbacks keep a pointer to `handlers`, so it
// must live for as long as they can be called.
PlayDialogParts buildPlayDialogs(SceneObject& canvasParent, LevelDialogs& handlers, const PlayDialogLinks& links) {
    PlayDialogParts parts;
    parts.canvas = &ui::canvas(canvasParent, "DialogsCanvas", ui::layers::dialogs);
    parts.canvas->navigable = true;
    SceneObject& root = parts.canvas->object();
    // Must come before the first dialog() call: that function looks for this component on its
    // parent and quietly leaves the card unregistered when it finds none.
    root.addComponent<AdClearance>();
    // Captured by value in the callbacks below, which run long after this function has returned.
    LevelDialogs* p = &handlers;
    // Each dialog() call points this at its new card, so a dialog's content has to be added before
    // the next dialog is made.
    SceneObject* card = nullptr;

    // --- objective: the level and its stops, typed in; OK goes on to the control modes
    parts.objective = &dialog(root, "ObjectiveDialoge", {760, 420}, card);
    parts.objectiveTitle = &title(*card, "Level");
    SceneObject& body = ui::element(*card, "text", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                     .position = {0, -110}, .size = {660, 160}});
    parts.objectiveText = &ui::label(body, "label", "", {.size = 34.0f, .align = eu::TextAnchor::UpperLeft});
    parts.objectiveText->bestFit = false;  // a typed text must not change size as it grows
    auto& typing = body.addComponent<TextTyping>();
    typing.text = parts.objectiveText;
    // Sits on the dialog's root and is given the title and the typing component, while TextTyping
    // sits on the body and writes to its label.
    parts.objectiveTyping = &parts.objective->addComponent<ObjectiveTyping>();
    parts.objectiveTyping->title = parts.objectiveTitle;
    parts.objectiveTyping->typing = &typing;
    // With the default links this is an empty function, not one that returns 0.
    parts.objectiveTyping->stopCount = links.stopCount;
    buttonRow(handlers, *card, {{names::ui::objectiveOk, "OK", ui::colours::go, [p](SceneObject&) { p->objectiveok(); }}});
    handlers.ObjectiveDialoge = parts.objective;

    // --- control mode: three big choices
    parts.controlMode = &dialog(root, "ControlDialoge", {1060, 420}, card);
    title(*card, "Choose your controls");
    // One row for each control mode. `choose` is the handler to call, and `part` is the address of
    // the field in `parts` that receives the finished button.
    struct Mode {
        const char* name;
        const char* text;
        const char* hint;
        float x;
        void (LevelDialogs::*choose)(SceneObject&);
        SceneObject** part;
    };
    // The centres are 330 apart and the buttons 300 wide, so 30 lies between neighbours and the
    // outer edges at 480 stay inside the card's half width of 530.
    const Mode modes[] = {
        {names::ui::tilt, "TILT", "lean the phone (Q / E)", -330, &LevelDialogs::TiltControl, &parts.tiltChoice},
        {names::ui::buttons, "BUTTONS", "left and right arrows", 0, &LevelDialogs::ButtonControl, &parts.buttonsChoice},
        {names::ui::wheel, "WHEEL", "drag the wheel", 330, &LevelDialogs::SteerControl, &parts.wheelChoice},
    };
    for (const Mode& m : modes) {
        // Lowered by 30 to clear the title: the button's top is then 120 below the card's top, and
        // the title ends at 94.
        eu::Button& b = ui::button(*card, m.name, m.text, {.position = {m.x, -30}, .size = {300, 240}},
                                   ui::colours::action);
        // Copied out of the row because `modes` is gone once this function returns, while the
        // callback stays.
        auto choose = m.choose;
        handlers.listen(b.onClick, [p, choose](SceneObject& pressed) { (p->*choose)(pressed); });
        // The hint has a box of its own under the button, which keeps its label apart from the
        // button's own child named "label".
        SceneObject& hint = ui::element(b.object(), "hint", {.anchor = anchors::bottomCentre,
                                                              .pivot = anchors::bottomCentre,
                                                              .position = {0, 14}, .size = {280, 40}});
        ui::label(hint, "label", m.hint, {.size = 24.0f, .colour = ui::colours::hint});
        *m.part = &b.object();
    }
    handlers.controldialoge = parts.controlMode;

    // --- pause: resume, restart, main menu and the two volumes
    parts.pause = &dialog(root, names::ui::pauseDialog, {860, 500}, card);
    title(*card, "Paused");
    // Stored in the handlers first, since the two listen calls below reach the sliders through
    // these fields.
    handlers.soundSlider = &volume(*card, "sound", "Sound", -120);
    handlers.musicSlider = &volume(*card, "music", "Music", -200);
    handlers.listen(handlers.soundSlider->onValueChanged, [p](float v) { p->onSoundSlider(v); });
    handlers.listen(handlers.musicSlider->onValueChanged, [p](float v) { p->onMusicSlider(v); });
    // Only RESUME, the first of the row, is kept in the parts. Restart and main menu reuse object
    // names found in other dialogs, so a script needs the end of the path to tell them apart.
    parts.resume = buttonRow(handlers, *card, {{names::ui::resume, "RESUME", ui::colours::go, [p](SceneObject& b) { p->ResumeButtonClicked(b); }},
                                     {names::ui::restart, "RESTART", ui::colours::action, [p](SceneObject& b) { p->RestartButtonClicked(b); }},
                                     {names::ui::mainMenu, "MAIN MENU", ui::colours::neutral, [p](SceneObject& b) { p->MainMenuClicked(b); }}})
                       .front();
    handlers.pauseDialoge = parts.pause;

    // --- level complete: cash and time; next, restart, main menu
    parts.levelComplete = &dialog(root, names::ui::levelCompleteDialog, {860, 460}, card);
    title(*card, "Level complete!");
    parts.cashText = &valueLine(*card, "cash", "Cash", -120);
    parts.timeText = &valueLine(*card, "time", "Time", -190);
    // RESTART has a different handler here than in the pause and failed dialogs: completing a
    // level has already moved the saved level on, and that step must be undone to play the same
    // level again.
    buttonRow(handlers, *card, {{"next", "NEXT", ui::colours::go, [p](SceneObject& b) { p->NextLevelButtonClicked(b); }},
                      {names::ui::restart, "RESTART", ui::colours::action, [p](SceneObject& b) { p->RestartButtonLevelComp(b); }},
                      {names::ui::mainMenu, "MAIN MENU", ui::colours::neutral, [p](SceneObject& b) { p->MainMenuClicked(b); }}});
    handlers.GameCompleteDialoge = parts.levelComplete;

    // --- level failed: restart or main menu
    parts.levelFailed = &dialog(root, "LevelFailDialoge", {700, 360}, card);
    title(*card, "Level failed");
    SceneObject& failLine = ui::element(*card, "text", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                         .position = {0, -110}, .size = {600, 60}});
    // The wording until someone writes another through `failText`.
    parts.failText = &ui::label(failLine, "label", "The passengers are still waiting.",
                                {.size = 32.0f, .colour = ui::colours::hint});
    // With no way onward from a failed level, RESTART comes first and takes the main choice's
    // colour.
    buttonRow(handlers, *card, {{names::ui::restart, "RESTART", ui::colours::go, [p](SceneObject& b) { p->RestartButtonClicked(b); }},
                      {names::ui::mainMenu, "MAIN MENU", ui::colours::neutral, [p](SceneObject& b) { p->MainMenuClicked(b); }}});

    // --- time up: a notice, no choices; the failed dialog follows it
    parts.timeUp = &dialog(root, "TimeUpDialoge", {600, 200}, card);
    // A title 70 high placed 64 down sits almost exactly in the middle of this 200-high card. No
    // field of the handlers is set for this dialog, so it is reached through `parts.timeUp`.
    title(*card, "Time's up!", 64.0f);

    // --- rate us: over the level-complete dialog, which comes back either way
    parts.rateUs = &dialog(root, "RateUsDialoge", {760, 380}, card);
    title(*card, "Enjoying the ride?");
    SceneObject& rateLine = ui::element(*card, "text", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                         .position = {0, -110}, .size = {640, 90}});
    ui::label(rateLine, "label", "A few stars in the store help us make more levels.",
              {.size = 32.0f, .colour = ui::colours::hint});
    buttonRow(handlers, *card, {{"rate", "RATE US", ui::colours::go, [p](SceneObject& b) { p->RateUsDialogeLikeIt(b); }},
                      {"later", "LATER", ui::colours::neutral, [p](SceneObject& b) { p->RateUsDialogeBack(b); }}});
    handlers.rateusDialoge = parts.rateUs;
    // Returning by value is fine for the pointers, which lead to scene objects and not into this
    // function's locals.
    return parts;
}

}  // namespace game
