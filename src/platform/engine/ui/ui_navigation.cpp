// Focus moves to the nearest control in the pressed direction, favouring ones straight ahead over
// ones off to the side; with nothing focused the first key focuses the top-left control.
#include "engine/ui/ui_navigation.h"

#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace engine::ui {
namespace {
// Moves keyboard focus among the targets handed to each update and acts on the focused control. An
// update first drops a focus that is no longer offered or usable, then does at most one thing:
// click a button, step a slider or move the focus. Only an active, enabled and interactable Button
// or Slider is usable; null is not. Changes of focus go through focus(), which keeps the button's
// focused flag and the highlight's tint in step.
bool usable(const Component* c) {
    if (!c || !c->isActiveAndEnabled()) return false;
    if (auto* b = dynamic_cast<const Button*>(c)) return b->interactable();
    if (auto* s = dynamic_cast<const Slider*>(c)) return s->interactable;
    return false;
}

glm::vec2 direction(const Input& in) {
    // The first match wins, so two arrows pressed together give one axis, never a diagonal.
    if (in.keyDown(Key::Left)) return {-1, 0};
    if (in.keyDown(Key::Right)) return {1, 0};
    if (in.keyDown(Key::Up)) return {0, 1};  // screen positions grow upwards
    if (in.keyDown(Key::Down)) return {0, -1};
    return {0, 0};
}

bool pressKey(const Input& in) { return in.keyDown(Key::Return) || in.keyDown(Key::Space); }
}  // namespace

bool UiNavigation::wanted(const Input& in) { return direction(in) != glm::vec2(0.0f) || pressKey(in); }

void UiNavigation::clear() { focus(nullptr); }

void UiNavigation::dropIfUnusable() {
    // A highlight whose control is gone also counts, so its tint is still restored.
    if ((focused_ || highlighted_) && !usable(focused_.get())) clear();
}

void UiNavigation::focus(const Target* t) {
    if (auto* b = dynamic_cast<Button*>(focused_.get())) b->setFocused(false);
    // Undo before saving the new tint: if both targets share a graphic, saving first would store
    // the brightened colour, and 0.5 would grow to 0.61, then 0.744.
    if (Graphic* g = highlighted_.get()) g->tint = highlightTint_;
    focused_.reset();
    highlighted_.reset();
    if (!t) return;
    focused_ = Handle<Component>(t->control);
    if (auto* b = dynamic_cast<Button*>(t->control)) b->setFocused(true);
    if (t->highlight) {
        highlighted_ = Handle<Graphic>(t->highlight);
        highlightTint_ = t->highlight->tint;
        t->highlight->tint = highlightTint_ * glm::vec4(1.22f, 1.22f, 1.22f, 1.0f);
    }
}

bool UiNavigation::update(const Input& input, const std::vector<Target>& targets) {
    // The focus goes with its control: hidden, switched off, no longer offered.
    const Target* current = nullptr;
    // Matched by control, since `current` must point into this call's list.
    for (const Target& t : targets)
        if (t.control == focused_.get()) current = &t;
    if (!current || !usable(current->control)) {
        if (focused_ || highlighted_) clear();
        current = nullptr;
    }
    if (!wanted(input) || targets.empty()) return false;

    // Press keys win over arrows. Without a focused button they do nothing, and the result is true
    // only after a click.
    if (pressKey(input)) {
        auto* b = current ? dynamic_cast<Button*>(current->control) : nullptr;
        if (b) b->simulateClick();
        return b != nullptr;
    }
    const glm::vec2 dir = direction(input);
    // Left and right step a focused slider by a fraction of its range; up and down fall through
    // and move the focus.
    if (auto* s = current ? dynamic_cast<Slider*>(current->control) : nullptr; s && dir.y == 0.0f) {
        s->setValue(s->value() + dir.x * kSliderStep * (s->maxValue() - s->minValue()));
        return false;
    }
    if (!current) {
        // Reading order: the highest control, the leftmost of a row.
        const Target* first = nullptr;
        for (const Target& t : targets) {
            if (!usable(t.control)) continue;
            // Centres within 1 pixel in height count as one row, so (100, 500) beats (300, 500.4).
            if (!first || t.centre.y > first->centre.y + 1.0f ||
                (std::abs(t.centre.y - first->centre.y) <= 1.0f && t.centre.x < first->centre.x))
                first = &t;
        }
        // Still null when no target is usable, which leaves nothing focused.
        focus(first);
        return false;
    }
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
        if (&t == current || !usable(t.control)) continue;
        const glm::vec2 d = t.centre - current->centre;
        const float along = glm::dot(d, dir);
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (along <= 0.0f || across > 2.0f * along) continue;  // behind, or too far to the side
        // Sideways distance costs double. Going right, an offset of (100, 40) scores 180 and loses
        // to (150, 0) at 150; (50, 120) was already skipped, as 120 exceeds 2 * 50.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    // With no candidate the focus stays put; there is no wrapping round.
    if (best) focus(best);
    return false;
}

}  // namespace engine::ui
