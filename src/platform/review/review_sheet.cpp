// The rating sheet's panel and buttons; it shows while the review service says a sheet is up.
#include "review/review_sheet.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "review/review_service.h"

namespace engine::review {
// Install puts one persistent object with its own canvas into the engine, awake builds the panel
// once, and lateUpdate copies the service's state to the panel's visibility. The buttons never
// hide the panel themselves: they only call closeSheet, and the next lateUpdate sees the result.
ReviewSheet& ReviewSheet::install(Engine& engine) {
    // The name alone is not enough: an object called this without the component is passed over and
    // a new one is created.
    if (SceneObject* existing = engine.findByName(kObjectName))
        if (auto* sheet = existing->getComponent<ReviewSheet>()) return *sheet;
    SceneObject& o = engine.createObject(kObjectName);
    o.persistAcrossLoads();
    auto& canvas = o.addComponent<ui::Canvas>();
    canvas.sortOrder = ui::canvas_layers::ratingSheet;
    // Lets the arrow keys and Return reach the buttons. A hidden panel is left out of the layout,
    // so it offers no targets and takes no focus from other canvases.
    canvas.navigable = true;
    return o.addComponent<ReviewSheet>();
}

// Index 0 is the "Not now" button and 1 to 5 are the stars; other values give null.
SceneObject* ReviewSheet::choice(int stars) const { return stars >= 0 && stars <= 5 ? choices_[stars] : nullptr; }

void ReviewSheet::awake() {
    panel_ = &ui::createElement(object(), "Sheet",
                                {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                                 .position = {0, 24}, .size = {760, 300}});
    ui::addRoundedPanel(*panel_, {0.97f, 0.97f, 0.98f, 1.0f});
    SceneObject& title = ui::createElement(*panel_, "Title",
                                           {.anchor = ui::anchors::topCentre, .pivot = ui::anchors::topCentre,
                                            .position = {0, -20}, .size = {700, 60}});
    ui::addFillingLabel(title, "Label", "Enjoying the game? Rate it", 36.0f, {0.1f, 0.1f, 0.12f, 1.0f}, {6, 4});

    for (int stars = 1; stars <= 5; ++stars) {
        SceneObject& b = ui::createElement(*panel_, "Star" + std::to_string(stars),
                                           {.position = {(stars - 3) * 110.0f, 0}, .size = {96, 96}});
        ui::addRoundedPanel(b, {0.95f, 0.75f, 0.2f, 1.0f});
        ui::addFillingLabel(b, "Label", std::to_string(stars) + " \u2605", 34.0f, {0.15f, 0.1f, 0.0f, 1.0f}, {6, 4});
        // The star number is captured by value, since the loop variable is gone by the time of a
        // click. The service is looked up on each click and may be null.
        listen(b.addComponent<ui::Button>().onClick, [this, stars](SceneObject&) {
            if (auto* s = ReviewService::of(engine())) s->closeSheet(stars);
        });
        choices_[stars] = &b;
    }
    SceneObject& later = ui::createElement(*panel_, "NotNow",
                                           {.anchor = ui::anchors::bottomCentre, .pivot = ui::anchors::bottomCentre,
                                            .position = {0, 18}, .size = {220, 56}});
    ui::addRoundedPanel(later, {0.8f, 0.8f, 0.84f, 1.0f});
    ui::addFillingLabel(later, "Label", "Not now", 28.0f, {0.1f, 0.1f, 0.12f, 1.0f}, {6, 4});
    listen(later.addComponent<ui::Button>().onClick, [this](SceneObject&) {
        // Zero closes the sheet without a rating, and the launch still completes with NoError.
        if (auto* s = ReviewService::of(engine())) s->closeSheet(0);
    });
    choices_[0] = &later;
    panel_->setActive(false);
}

void ReviewSheet::lateUpdate() {
    auto* s = ReviewService::of(engine());
    // With no review service the panel stays hidden. Only the panel is switched, not the object
    // that carries this component.
    panel_->setActive(s && s->sheetShowing());
}

}  // namespace engine::review
