// Layout and binding of the driving controls. The top of the screen belongs to the HUD; the
// controls keep to the lower part, thumbs' reach on a phone held sideways, and the pause button
// takes the top-right corner the HUD leaves free.
#include "controls/control_panel.h"

#include <functional>

#include "content/ui_kit.h"
#include "controls/DrivingPanel.h"
#include "controls/KeyboardPanelDriver.h"
#include "controls/LevelDialogs.h"
#include "controls/SteeringWheel.h"
#include "core/level_links.h"
#include "core/scene_names.h"
#include "services/AdClearance.h"
#include "presentation/CameraController.h"

namespace game {

namespace ui = content::ui;
namespace eu = engine::ui;
namespace anchors = ui::anchors;
using engine::SceneObject;

namespace {

// The lit colour shared by the three indicator overlays; being opaque, it hides the part of the
// neutral button it covers.
constexpr glm::vec4 kAmber{1.0f, 0.66f, 0.10f, 1.0f};
// Black at 35 percent opacity, so the treads come out as a darker shade of whichever colour the
// pedal has, green or red.
constexpr glm::vec4 kDark{0.0f, 0.0f, 0.0f, 0.35f};

using Handler = std::function<void(SceneObject&)>;

// Down and up of one control, each to its handler; the panel holds the subscriptions.
void bindHold(DrivingPanel& panel, eu::Button& button, Handler down, Handler up) {
    // Both handlers are taken by value and moved on, so each binding owns its own copy. A held
    // control needs the pair: with the up handler missing, whatever the down handler switched on
    // would stay on after the finger lifts.
    panel.listen(button.onPointerDown, std::move(down));
    panel.listen(button.onPointerUp, std::move(up));
}

// A pedal: a tall plate with treads that tips forward about its bottom edge while held.
SceneObject& pedal(SceneObject& parent, const std::string& name, const std::string& text, const ui::Place& place,
                   glm::vec4 colour) {
    // The place must have its pivot on the bottom edge, as bottomRight does, because a turn is
    // made about the pivot; with a central pivot the pedal would swing about its middle.
    SceneObject& o = ui::element(parent, name, place);
    ui::panel(o, colour, 22.0f);
    auto& button = o.addComponent<eu::Button>();
    button.pressLook = false;  // the pedal shows its press by tipping, not by shrinking
    for (int i = 0; i < 3; ++i) {
        // Treads hang from the top edge at 22, 46 and 70 units down, each 10 high. Their width
        // follows the plate: 130 wide gives treads of 96, leaving 17 free on each side.
        SceneObject& tread = ui::element(o, "tread", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                       .position = {0, -22.0f - 24.0f * i},
                                                       .size = {place.size.x - 34.0f, 10}});
        ui::panel(tread, kDark, 5.0f, false);
    }
    SceneObject& caption = ui::element(o, "caption", {.anchor = anchors::bottomCentre, .pivot = anchors::bottomCentre,
                                                       .position = {0, 10}, .size = {place.size.x - 12.0f, 44}});
    ui::label(caption, "label", text, {.size = 26.0f, .bold = true});
    return o;
}

// An indicator button with its lit overlay (hidden until the lamps blink).
SceneObject& signalButton(SceneObject& parent, const std::string& name, const std::string& symbol,
                          const ui::Place& place, SceneObject*& overlay) {
    // The kit's own caption is left empty because the symbol is added below as a separate label,
    // sized from the button: 92 wide gives a font size of about 38.6.
    eu::Button& button = ui::roundButton(parent, name, "", place, ui::colours::neutral);
    SceneObject& lit = ui::filler(button.object(), "lit");
    auto& glow = lit.addComponent<eu::Image>();
    glow.sprite = eu::discSprite(256);
    glow.colour = kAmber;
    // The overlay fills the button, so it must not take touches itself; otherwise a lit indicator
    // would catch the press meant for the button beneath it.
    glow.raycastTarget = false;
    lit.setActive(false);
    // Overlay refers to the caller's pointer, here a field of the panel, so this assignment is
    // what gives the panel the object to show and hide when blinking.
    overlay = &lit;
    ui::label(button.object(), "label", symbol, {.size = place.size.x * 0.42f, .bold = true});
    return button.object();
}

// A wheel the finger turns: a rim, three spokes and a hub, one image taking the touches.
SceneObject& steeringWheel(SceneObject& parent, eu::Image*& touched) {
    // Pivot in the middle: the wheel turns about its own centre and stays where it is drawn.
    SceneObject& wheel = ui::element(parent, "wheel", {.anchor = anchors::bottomLeft, .pivot = {0.5f, 0.5f},
                                                        .position = {30 + 150, 24 + 150}, .size = {300, 300}});
    auto& rim = wheel.addComponent<eu::Image>();
    rim.sprite = eu::ringSprite(256, 0.16f);
    rim.colour = {0.16f, 0.18f, 0.22f, 0.95f};
    rim.hitShape = eu::HitShape::Ellipse;  // the whole disc takes touches, hub and spokes too
    // Handed back separately from the object because SteeringWheel listens for touches on this
    // image and turns the object it sits on; spokes, mark and hub are children of that object and
    // turn with it.
    touched = &rim;
    const float spokeAngles[] = {90.0f, -90.0f, 180.0f};
    // Each bar has its pivot at its bottom end and hangs from a holder of no size, so turning the
    // holder swings the bar round the wheel's centre. Positive degrees run anticlockwise: 90
    // points left, -90 right and 180 down, which leaves the top free for the mark.
    for (float degrees : spokeAngles) {
        SceneObject& holder = ui::element(wheel, "spoke", {.size = {0, 0}});
        holder.setLocalEulerDegrees({0, 0, degrees});
        SceneObject& spoke = ui::element(holder, "bar", {.pivot = {0.5f, 0.0f}, .size = {26, 128}});
        ui::panel(spoke, {0.30f, 0.33f, 0.40f, 1.0f}, 10.0f, false);
    }
    // The coloured mark at the top makes the turn readable: it stands upright when the wheel is
    // centred and leans by the wheel's angle otherwise.
    SceneObject& top = ui::element(wheel, "mark", {.anchor = anchors::topCentre, .pivot = anchors::topCentre,
                                                    .position = {0, 2}, .size = {18, 42}});
    ui::panel(top, ui::colours::accent, 6.0f, false);
    // The hub's radius is 48 and the bars are 128 long, so 80 units of each spoke reach out beyond
    // it towards the rim.
    SceneObject& hub = ui::element(wheel, "hub", {.size = {96, 96}});
    auto& hubImage = hub.addComponent<eu::Image>();
    hubImage.sprite = eu::discSprite(128);
    hubImage.colour = {0.30f, 0.33f, 0.40f, 1.0f};
    hubImage.raycastTarget = false;
    return wheel;
}

}  // namespace

// The handlers run long after this call returns, so they capture plain pointers by value and never
// the links reference. The objects behind those pointers must live as long as the subscriptions
// do. A null link only skips its own binding: the button is still built and returned.
ControlPanelParts buildControlPanel(SceneObject& canvasParent, DrivingPanel& panel, const ControlPanelLinks& links) {
    ControlPanelParts parts;
    parts.canvas = &ui::canvas(canvasParent, "ControlsCanvas", ui::layers::controls);
    // Up against the top edge (the pause button): below the banner while one shows.
    parts.canvas->object().addComponent<AdClearance>();
    SceneObject& root = parts.canvas->object();
    // Nearly everything goes under this one group so that a single setActive shows or hides all
    // the driving controls, while the canvas above it stays active.
    SceneObject& controls = ui::filler(root, "VehicleControls");
    parts.vehicleControls = &controls;
    DrivingPanel* p = &panel;

    // --- pedals, bottom right
    parts.accelerator = &pedal(controls, "race", "GAS",
                               {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                .position = {-40, 36}, .size = {130, 210}},
                               ui::colours::go);
    // The accelerator covers 40 to 170 units from the right edge and this pedal starts at 191,
    // which leaves a gap of 21 between them.
    parts.brakePedal = &pedal(controls, "Brake", "BRAKE",
                              {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                               .position = {-191, 36}, .size = {130, 170}},
                              ui::colours::stop);
    bindHold(panel, *parts.accelerator->getComponent<eu::Button>(), [p](SceneObject&) { p->RaceButtonPressed(); },
             [p](SceneObject&) { p->RaceButtonReleased(); });
    // The brake pedal drives the panel's reverse handlers; there is no separate brake pair.
    // Whether that input slows the bus or backs it up is settled later, by the pedal rule in the
    // input adapter.
    bindHold(panel, *parts.brakePedal->getComponent<eu::Button>(), [p](SceneObject&) { p->ReverseButtonPressed(); },
             [p](SceneObject&) { p->ReverseButtonReleased(); });
    panel.race = parts.accelerator;
    panel.Brake = parts.brakePedal;

    // --- gear selector (manual) or handbrake (automatic), in one place above the accelerator
    const ui::Place aboveAccelerator{.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                     .position = {-40, 262}, .size = {130, 150}};
    eu::Button& gear = ui::button(controls, "gearBox", "", aboveAccelerator, ui::colours::panelLight);
    SceneObject& letters = ui::filler(gear.object(), "letters", 8.0f);
    // Faint letters show both gears at once; the bright D or R plate, 30 units to either side of
    // the middle, marks the one that is engaged.
    ui::label(letters, "label", "D    R", {.size = 40.0f, .bold = true, .colour = {1, 1, 1, 0.3f}});
    auto indicator = [&](const std::string& name, const std::string& letter, float x, glm::vec4 colour) {
        SceneObject& o = ui::element(gear.object(), name, {.position = {x, 0}, .size = {54, 80}});
        ui::panel(o, colour, 12.0f, false);
        ui::label(o, "label", letter, {.size = 40.0f, .bold = true});
        return &o;
    };
    // Both plates must exist before the panel handles a gear press, since the panel reaches them
    // only through these fields.
    panel.gearDrive = indicator("drive", "D", -30.0f, ui::colours::go);
    panel.gearReverse = indicator("reverse", "R", 30.0f, ui::colours::stop);
    panel.gearReverse->setActive(false);  // the panel starts in drive, gear 0
    panel.listen(gear.onClick, [p](SceneObject&) { p->GearPress(); });
    panel.gearBox = parts.gearBox = &gear.object();

    // Gear selector and handbrake share the same strip, 40 to 170 units from the right edge, and
    // overlap in height (262 to 412 against 272 to 402). Both are left active here, so whoever
    // picks the transmission must show just one of them.
    eu::Button& handbrake = ui::roundButton(controls, "handBreak", "P",
                                            {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                             .position = {-40, 272}, .size = {130, 130}},
                                            ui::colours::stop);
    bindHold(panel, handbrake, [p](SceneObject&) { p->BreakButtonPressed(); }, [p](SceneObject&) { p->BreakButtonReleased(); });
    panel.handBreak = parts.handbrake = &handbrake.object();

    // --- horn, camera, radio
    eu::Button& horn = ui::roundButton(controls, "horn", "HORN",
                                       {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                        .position = {-350, 40}, .size = {120, 120}},
                                       ui::colours::action);
    bindHold(panel, horn, [p](SceneObject& b) { p->HornBtnClick(b); }, [p](SceneObject& b) { p->HornBtnOff(b); });
    parts.buttons.horn = &horn.object();

    eu::Button& camera = ui::roundButton(controls, "camera", "CAM",
                                         {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                          .position = {-206, 226}, .size = {100, 100}});
    // This button has two sets of listeners: down and up go to the panel, while the completed
    // click goes to the camera controller. Without a camera controller the first set still works.
    bindHold(panel, camera, [p](SceneObject& b) { p->CameraSwitchPressed(b); },
             [p](SceneObject& b) { p->CameraSwitchReleased(b); });
    if (CameraController* cameras = links.cameras) panel.listen(camera.onClick, [cameras](SceneObject&) { cameras->CamBtnClick(); });
    parts.buttons.camera = &camera.object();

    eu::Button& radio = ui::roundButton(controls, "radio", "FM",
                                        {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                         .position = {-211, 336}, .size = {90, 90}});
    panel.listen(radio.onClick, [p](SceneObject&) { p->radiobtn(); });
    parts.buttons.radio = &radio.object();

    // --- indicators and hazard lights, bottom centre
    auto signalPlace = [](float x) {
        return ui::Place{.anchor = anchors::bottomCentre, .pivot = anchors::bottomCentre, .position = {x, 24},
                         .size = {92, 92}};
    };
    // The x given to signalPlace is the button's middle, measured from the screen's centre line.
    // Steps of 122 with a width of 92 leave 30 between neighbours. The last argument is filled in
    // by the call with that indicator's lit overlay.
    parts.buttons.leftSignal = &signalButton(controls, "leftSignal", "\u25C0", signalPlace(-122), panel.leftSignalActiveBtn);
    parts.buttons.hazard = &signalButton(controls, "hazard", "\u26A0", signalPlace(0), panel.parkingSignalActiveBtn);
    parts.buttons.rightSignal = &signalButton(controls, "rightSignal", "\u25B6", signalPlace(122), panel.rightSignalActiveBtn);
    panel.listen(parts.buttons.leftSignal->getComponent<eu::Button>()->onClick, [p](SceneObject& b) { p->leftSignal(b); });
    panel.listen(parts.buttons.rightSignal->getComponent<eu::Button>()->onClick, [p](SceneObject& b) { p->rightSignal(b); });
    panel.listen(parts.buttons.hazard->getComponent<eu::Button>()->onClick, [p](SceneObject& b) { p->ParkingSignal(b); });

    // --- steering: the buttons of button mode, the wheel of wheel mode (tilt mode shows neither)
    SceneObject& buttons = ui::filler(controls, "SteerButtons");
    // Here x is the button's left edge: 30 to 190 for left and 214 to 374 for right, a gap of 24
    // between the two.
    auto steerPlace = [](float x) {
        return ui::Place{.anchor = anchors::bottomLeft, .pivot = anchors::bottomLeft, .position = {x, 36},
                         .size = {160, 160}};
    };
    eu::Button& left = ui::roundButton(buttons, "left", "\u25C0", steerPlace(30), ui::colours::panelLight);
    eu::Button& right = ui::roundButton(buttons, "right", "\u25B6", steerPlace(214), ui::colours::panelLight);
    bindHold(panel, left, [p](SceneObject& b) { p->LeftButtonPressed(b); }, [p](SceneObject& b) { p->LeftButtonReleased(b); });
    bindHold(panel, right, [p](SceneObject& b) { p->RightButtonPressed(b); },
             [p](SceneObject& b) { p->RightButtonReleased(b); });
    // Enlarges the arrows to suit the 160 unit buttons. The lookup has to succeed, so the child
    // name used here must stay the one roundButton gives its label.
    for (eu::Button* b : {&left, &right}) b->object().findChild(names::child::buttonLabel)->getComponent<eu::Text>()->fontSize = 72.0f;
    parts.buttons.steerLeft = &left.object();
    parts.buttons.steerRight = &right.object();
    // Both steering groups start hidden, and the panel gets them through its fields so that it can
    // show the one the chosen mode needs.
    buttons.setActive(false);
    panel.steerbuttoncontrols = &buttons;

    SceneObject& wheelGroup = ui::filler(controls, "SteerWheel");
    eu::Image* wheelImage = nullptr;
    steeringWheel(wheelGroup, wheelImage);
    // The component sits on the group, not on the wheel itself: it turns the object of its
    // UI_Element, so the group stays still. UI_Element must be set before start runs, because
    // start requires it and takes the rectangle and touch relay from its object.
    parts.wheel = &wheelGroup.addComponent<SteeringWheel>();
    parts.wheel->UI_Element = wheelImage;
    wheelGroup.setActive(false);
    panel.steercontrols = &wheelGroup;

    // --- pause, in the corner the HUD leaves free
    eu::Button& pause = ui::button(controls, "pause", "II",
                                   {.anchor = anchors::topRight, .pivot = anchors::topRight, .position = {-20, -20},
                                    .size = {90, 90}},
                                   ui::colours::panelLight);
    if (LevelDialogs* dialogs = links.dialogs) panel.listen(pause.onClick, [dialogs](SceneObject& b) { dialogs->PauseButtonClicked(b); });
    parts.pause = &pause.object();
    // Hides the whole group in one go once it is complete; the inner groups keep their own hidden
    // state for when it is shown again.
    controls.setActive(false);

    // --- the skip button of the opening move, outside the driving controls: it is up before them
    eu::Button& skip = ui::button(root, "Skip", "SKIP \u25B6\u25B6",
                                  {.anchor = anchors::bottomRight, .pivot = anchors::bottomRight,
                                   .position = {-40, 36}, .size = ui::kButtonSize},
                                  ui::colours::panelLight);
    if (PlayerVehicle* vehicles = links.vehicles) panel.listen(skip.onClick, [vehicles](SceneObject&) { vehicles->EndCutScene(); });
    // Skip uses the accelerator's corner, the same -40 and 36 offset, so it should be up only
    // while the driving controls are hidden.
    skip.object().setActive(false);
    parts.skip = &skip.object();
    // The dialogs get a handle to the button so that they can reach it later; without dialogs the
    // caller still has it in the returned parts.
    if (links.dialogs) links.dialogs->skipBtn = engine::Handle<SceneObject>(parts.skip);

    // --- the keyboard and a controller press the same controls
    parts.keyboard = &root.addComponent<KeyboardPanelDriver>();
    // The driver sits on the canvas root, outside the group hidden above, so hiding the driving
    // controls does not switch it off with them.
    parts.keyboard->panel = &panel;
    parts.keyboard->dialogs = links.dialogs;
    parts.keyboard->cameras = links.cameras;
    // This copies the struct of pointers, so it has to come after every button has been stored in
    // parts; one assigned later would stay null for the keyboard.
    parts.keyboard->buttons = parts.buttons;
    return parts;
}

}  // namespace game
