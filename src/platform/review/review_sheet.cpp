// The rating sheet's panel and buttons; it shows while the review service says a sheet is up.
#include "review/review_sheet.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "review/review_service.h"

namespace engine::review {
namespace {
SceneObject& element(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<ui::RectTransform>();
    return o;
}

void label(SceneObject& parent, const std::string& text, float size, glm::vec4 colour) {
    SceneObject& o = element(parent, "Label");
    o.getComponent<ui::RectTransform>()->stretch({0, 0}, {1, 1}, {6, 4}, {6, 4});
    auto& t = o.addComponent<ui::Text>();
    t.setText(text);
    t.fontSize = size;
    t.bestFit = true;
    t.colour = colour;
    t.raycastTarget = false;
}

ui::Image& rounded(SceneObject& o, glm::vec4 colour) {
    auto& img = o.addComponent<ui::Image>();
    img.sprite = ui::roundedRectSprite(12.0f);
    img.type = ui::Image::Type::Sliced;
    img.colour = colour;
    return img;
}
}  // namespace

ReviewSheet& ReviewSheet::install(Engine& engine) {
    if (SceneObject* existing = engine.findByName(kObjectName))
        if (auto* sheet = existing->getComponent<ReviewSheet>()) return *sheet;
    SceneObject& o = engine.createObject(kObjectName);
    o.persistAcrossLoads();
    o.addComponent<ui::Canvas>().sortOrder = kSortOrder;
    return o.addComponent<ReviewSheet>();
}

SceneObject* ReviewSheet::choice(int stars) const { return stars >= 0 && stars <= 5 ? choices_[stars] : nullptr; }

void ReviewSheet::awake() {
    panel_ = &element(object(), "Sheet");
    panel_->getComponent<ui::RectTransform>()->place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {760, 300});
    rounded(*panel_, {0.97f, 0.97f, 0.98f, 1.0f});
    SceneObject& title = element(*panel_, "Title");
    title.getComponent<ui::RectTransform>()->place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -20}, {700, 60});
    label(title, "Enjoying the game? Rate it", 36.0f, {0.1f, 0.1f, 0.12f, 1.0f});

    for (int stars = 1; stars <= 5; ++stars) {
        SceneObject& b = element(*panel_, "Star" + std::to_string(stars));
        b.getComponent<ui::RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {(stars - 3) * 110.0f, 0}, {96, 96});
        rounded(b, {0.95f, 0.75f, 0.2f, 1.0f});
        label(b, std::to_string(stars) + " \u2605", 34.0f, {0.15f, 0.1f, 0.0f, 1.0f});
        b.addComponent<ui::Button>().onClick.add([this, stars](SceneObject&) {
            if (auto* s = ReviewService::of(engine())) s->closeSheet(stars);
        });
        choices_[stars] = &b;
    }
    SceneObject& later = element(*panel_, "NotNow");
    later.getComponent<ui::RectTransform>()->place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 18}, {220, 56});
    rounded(later, {0.8f, 0.8f, 0.84f, 1.0f});
    label(later, "Not now", 28.0f, {0.1f, 0.1f, 0.12f, 1.0f});
    later.addComponent<ui::Button>().onClick.add([this](SceneObject&) {
        if (auto* s = ReviewService::of(engine())) s->closeSheet(0);
    });
    choices_[0] = &later;
    panel_->setActive(false);
}

void ReviewSheet::lateUpdate() {
    auto* s = ReviewService::of(engine());
    panel_->setActive(s && s->sheetShowing());
}

}  // namespace engine::review
