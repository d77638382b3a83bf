// The garage's objects: a lit stand that turns with one bus model per vehicle of the content (the
// look spawnBus gives the driven bus), and over it the property bars, cash, lock mark, price, buy
// and browse buttons and the three purchase dialogs. vehicleSelection does the rest.
#include "scenes/vehicle_selection_scene.h"

#include <algorithm>
#include <string>

#include "content/menu_kit.h"
#include "content/palette.h"
#include "content/town_meshes.h"
#include "content/ui_kit.h"
#include "content/vehicle_meshes.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/scene_object.h"
#include "frontend/Turntable.h"
#include "frontend/vehicleSelection.h"
#include "presentation/follow_view.h"
#include "scenes/spawn_bus.h"
#include "scenes/spawn_sound_manager.h"

namespace game::scenes {
namespace {
namespace ui = content::ui;
namespace menu = content::menu;
using engine::SceneObject;

// The stand sits at the origin; the camera looks past it so that the bus stands right of the
// middle, clear of the property panel on the left.
void buildShowroom(SceneObject& root, vehicleSelection& garage, const content::GameContent& content) {
    engine::render::Environment env;
    env.skyTop = {0.16f, 0.22f, 0.34f};
    env.skyHorizon = {0.42f, 0.50f, 0.62f};
    // The fog takes the horizon's colour, so ground fading out between 40 and 120 units merges
    // with the sky instead of showing a hard edge. Set skyHorizon before this line, since its
    // value is copied here.
    env.fogColor = env.skyHorizon;
    env.fogStart = 40.0f;
    env.fogEnd = 120.0f;
    root.createChild("Environment").addComponent<engine::render::RenderSettings>(env);
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({55, -140, 0});
    // The camera stands about 24 units from the origin and the plate reaches 8 further, so 40
    // covers the whole stand with some room. Moving the camera back calls for a larger value.
    sun.addComponent<engine::render::Light>().shadowDistance = 40.0f;

    SceneObject& cam = root.createChild("Main Camera");
    cam.addComponent<engine::render::Camera>().fieldOfView = 38.0f;
    cam.setPosition({8.0f, 6.5f, 22.0f});
    // The direction is the aim point minus the camera's own position, so setPosition has to come
    // first. With these numbers it is (-3.4, -4.7, -22): slightly downwards and aimed 4.6 units to
    // one side of the stand.
    cam.setRotation(lookRotation(glm::vec3(4.6f, 1.8f, 0.0f) - cam.position()));

    content::buildGround(root, 120.0f, 120.0f);
    engine::render::MeshBuilder plate;
    plate.cylinderY({0, 0, 0}, 8.0f, 0.12f, 48, {0.35f, 0.36f, 0.40f, 1.0f}, {0.55f, 0.56f, 0.60f, 1.0f});
    // The plate hangs from the root and not from "vehicle", so it is no part of the object that
    // carries the Turntable.
    content::addMeshChild(root, "Plate", plate.build());

    garage.vehicle = &root.createChild("vehicle");
    // Raised by the same 0.12 that is given to the plate above, so the buses stand on it rather
    // than in it. Change the two together.
    garage.vehicle->setLocalPosition({0, 0.12f, 0});
    garage.vehicle->addComponent<Turntable>();
    // The models become children in content order, so child i, "Bus" + i, is the vehicle whose
    // price, name and bar values buildVehicleSelection puts at index i of the garage's lists.
    // Another child added under "vehicle" before these would shift that match.
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        SceneObject& model = garage.vehicle->createChild("Bus" + std::to_string(i));
        content::buildBus(model, busLook(content.vehicles[i], menu::busPaint(i)));
        // All the models share one spot on the stand, so just the first starts active; two active
        // at once would overlap.
        model.setActive(i == 0);
    }
}

// Adds a caption with its bar below it and returns the bar's image, which the caller keeps to set
// the value shown. y counts from the panel's top edge and is negative downwards. For y = -90 the
// caption takes -90 to -126 and the bar -130 to -152, so a step of 80 between properties leaves 18
// units before the next caption. The last one, at -330, ends at -392 inside the panel's 420.
engine::ui::Image& propertyBar(SceneObject& panel, const std::string& name, const std::string& caption, float y) {
    SceneObject& c = ui::element(panel, name + "Caption", {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::topLeft,
                                                           .position = {24, y}, .size = {300, 36}});
    ui::label(c, "Label", caption, {.size = 26.0f, .align = engine::ui::TextAnchor::MiddleLeft});
    return ui::bar(panel, name, {.anchor = ui::anchors::topLeft, .pivot = ui::anchors::topLeft,
                                 .position = {24, y - 40}, .size = {312, 22}});
}

// Builds the screen canvas and hands the garage pointers to the widgets it updates later. The name
// and price labels start empty and the cash at "0", as placeholders until the garage writes them.
// The objects belong to the scene, and the garage merely points at them.
void buildOverlay(SceneObject& root, vehicleSelection& g) {
    auto& canvas = ui::canvas(root, names::ui::canvas, ui::layers::screen);
    canvas.navigable = true;
    SceneObject& screen = canvas.object();

    // The property panel: the bus's name and its four bars.
    SceneObject& panel = ui::element(screen, "Properties", {.anchor = ui::anchors::middleLeft, .pivot = ui::anchors::middleLeft,
                                                           .position = {24, 10}, .size = {360, 420}});
    ui::panel(panel, ui::colours::panel, 24.0f, false);
    SceneObject& name = ui::element(panel, "Name", {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                                    .position = {0, -18}, .size = {320, 56}});
    g.vehiclename.push_back(&ui::label(name, "Label", "", {.size = 38.0f, .bold = true, .colour = ui::colours::accent}));
    g.i_busPower = &propertyBar(panel, "Power", "Power", -90);
    g.i_busTorque = &propertyBar(panel, "Torque", "Torque", -170);
    g.i_busHandling = &propertyBar(panel, "Handling", "Handling", -250);
    g.i_busBrake = &propertyBar(panel, "Brake", "Brake", -330);

    // Cash in the top-right corner.
    SceneObject& cash = ui::element(screen, names::ui::cash, {.anchor = ui::anchors::topRight, .pivot = ui::anchors::topRight,
                                                     .position = {-24, -66}, .size = {300, 76}});
    ui::panel(cash, ui::colours::panel, 24.0f, false);
    SceneObject& cashCaption = ui::element(cash, "Caption", {.anchor = ui::anchors::middleLeft, .pivot = ui::anchors::middleLeft,
                                                             .position = {20, 0}, .size = {100, 60}});
    ui::label(cashCaption, "Label", "Cash", {.size = 28.0f, .align = engine::ui::TextAnchor::MiddleLeft,
                                             .colour = ui::colours::hint});
    SceneObject& cashValue = ui::element(cash, names::ui::cashValue, {.anchor = ui::anchors::middleRight, .pivot = ui::anchors::middleRight,
                                                         .position = {-20, 0}, .size = {170, 60}});
    g.cashtext.push_back(&ui::label(cashValue, "Label", "0", {.size = 36.0f, .align = engine::ui::TextAnchor::MiddleRight,
                                                              .bold = true, .colour = ui::colours::accent}));

    // Browsing, on either side of the stand.
    auto& prev = ui::roundButton(screen, "Previous", "\u25C0", {.anchor = ui::anchors::middleLeft, .position = {470, 0},
                                                                .size = {96, 96}});
    auto& next = ui::roundButton(screen, names::ui::next, "\u25B6", {.anchor = ui::anchors::middleRight, .position = {-70, 0},
                                                           .size = {96, 96}});

    // The lock mark with the price, and the buy button, under the stand while the bus is not owned.
    g.vehiclelock = &ui::element(screen, names::ui::vehicleLock, {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                                                         .position = {100, 150}, .size = {300, 80}});
    ui::panel(*g.vehiclelock, ui::colours::panel, 24.0f, false);
    menu::padlock(*g.vehiclelock, "Padlock", {.anchor = ui::anchors::middleLeft, .position = {44, 0}, .size = {44, 52}});
    SceneObject& price = ui::element(*g.vehiclelock, names::ui::price, {.anchor = ui::anchors::middleRight, .pivot = ui::anchors::middleRight,
                                                                .position = {-20, 0}, .size = {200, 60}});
    // The first entry of vehicleprice; buildDialogs appends the buy dialog's message as the
    // second, so both texts can show the same price.
    g.vehicleprice.push_back(&ui::label(price, "Label", "", {.size = 38.0f, .align = engine::ui::TextAnchor::MiddleRight,
                                                            .bold = true, .colour = ui::colours::accent}));
    auto& buy = ui::button(screen, names::ui::buyButton, "Buy", {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                                                     .position = {100, 40}, .size = {260, 96}},
                           ui::colours::accent);
    // The buy button is a child of the screen and not of the lock mark, so hiding the mark does
    // not hide the button; each has to be switched by itself. The button spans 40 to 136 from the
    // bottom, just under the mark, which starts at 150.
    g.Buybtn = &buy.object();

    auto& play = ui::button(screen, names::ui::play, "Play", {.anchor = ui::anchors::bottomRight, .pivot = ui::anchors::bottomRight,
                                                     .position = {-24, 40}, .size = {300, 110}},
                            ui::colours::go);
    auto& back = menu::backButton(screen);

    // g is a reference parameter, so the captures refer to the garage component itself and stay
    // valid after this function returns, for as long as the component lives.
    g.listen(prev.onClick, [&g](SceneObject& b) { g.PrevVehicle(b); });
    g.listen(next.onClick, [&g](SceneObject& b) { g.NextVehicle(b); });
    // Buy calls the same Play handler as the Play button below. BuyBtn is wired to the confirm
    // button of the buy dialog instead, so pressing Buy here is not yet the confirmation.
    g.listen(buy.onClick, [&g](SceneObject& b) { g.Play(b); });
    g.listen(play.onClick, [&g](SceneObject& b) { g.Play(b); });
    g.listen(back.onClick, [&g](SceneObject& b) { g.Back(b); });
}

// Builds the three dialogs under the root, apart from the overlay's canvas, and gives the garage
// each one's root object. The Dialog values are locals, so what must outlast this function is
// copied out of them as pointers.
void buildDialogs(SceneObject& root, vehicleSelection& g) {
    const menu::Dialog buyDialog = menu::dialog(root, names::ui::buyDialog, "Buy this bus?", "");
    // The message is the price: one of the texts the lock display writes it into.
    g.vehicleprice.push_back(buyDialog.message);
    buyDialog.message->fontSize = 44.0f;
    buyDialog.message->colour = ui::colours::accent;
    // The two buttons sit at equal offsets either side of the dialog's middle, 130 and -130; a
    // lone button takes 0.
    auto& confirm = menu::dialogButton(buyDialog, names::ui::buy, "Buy", 130, ui::colours::go);
    auto& cancel = menu::dialogButton(buyDialog, names::ui::back, "Back", -130, ui::colours::neutral);
    g.listen(confirm.onClick, [&g](SceneObject& b) { g.BuyBtn(b); });
    g.listen(cancel.onClick, [&g](SceneObject&) { g.BuyDialogeBack(); });
    g.BuyDialoge = buyDialog.root;

    // The 500 in the message is plain text, not read from the content, so it has to be edited by
    // hand if the pay per passenger changes.
    const menu::Dialog locked = menu::dialog(root, names::ui::lockedDialog, "Not enough cash",
                                             "Every passenger you bring on board in career mode pays 500.");
    auto& ok = menu::dialogButton(locked, names::ui::ok, "OK", 0, ui::colours::go);
    g.listen(ok.onClick, [&g](SceneObject& b) { g.lockedOKBtn(b); });
    g.lockedDialoge = locked.root;

    const menu::Dialog congrats = menu::dialog(root, names::ui::congratsDialog, "Congratulations!", "The bus is yours. Drive it!");
    // This button has the same object name as the one in the locked dialog, so a search by name
    // should start from the dialog's root to find the right one.
    auto& thanks = menu::dialogButton(congrats, names::ui::ok, "OK", 0, ui::colours::go);
    g.listen(thanks.onClick, [&g](SceneObject&) { g.CongratsOk(); });
    g.CongratsDialoge = congrats.root;
}

}  // namespace

// Creates the garage component first, because the builders below store their objects and button
// handlers in it. content.garage is read with the vehicles' index and without a bounds check, so
// it needs an entry for every vehicle, in the same order.
void buildVehicleSelection(SceneObject& root, const content::GameContent& content) {
    auto& g = root.createChild("VehicleSelection").addComponent<vehicleSelection>();
    g.sound = spawnSoundManager(root, {.menuMusic = true}).manager;
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        const garage::GarageBus& bus = content.garage[i];
        // These lists run in parallel: index i means the same bus in each of them, so a new
        // property needs one push for every vehicle here.
        g.vehicleprices.push_back(bus.price);
        g.busPowers.push_back(bus.bars.power);
        g.busTorque.push_back(bus.bars.torque);
        g.busHandling.push_back(bus.bars.handling);
        g.busBrake.push_back(bus.bars.brake);
        g.vehiclenames.push_back(content.vehicles[i].name);
    }
    buildShowroom(root, g, content);
    buildOverlay(root, g);
    buildDialogs(root, g);
}

}  // namespace game::scenes
