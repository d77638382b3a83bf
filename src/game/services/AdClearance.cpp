// The banner strip as a canvas inset, and dialog cards fitted into what the MRec leaves free.
// The ads are read from the SDK's state every frame, so a screen follows them as they show,
// hide and as the window changes size.
#include "services/AdClearance.h"

#include <algorithm>

#include "ads/ad_overlay.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

using engine::ui::Rect;

void AdClearance::awake() { canvas_ = object().getComponent<engine::ui::Canvas>(); }

void AdClearance::addCard(engine::ui::RectTransform& card) { cards_.emplace_back(&card); }

AdClearance::Fit AdClearance::fit(glm::vec2 card, glm::vec2 canvas, const std::vector<Rect>& ads) {
    // Where it was drawn, if it fits there and no ad is in the way.
    const float inPlace = std::min({1.0f, (canvas.x - 2.0f * kMargin) / card.x, (canvas.y - 2.0f * kMargin) / card.y});
    const Rect drawn{canvas * 0.5f - card * inPlace * 0.5f - kMargin, card * inPlace + 2.0f * kMargin};
    bool clear = true;
    for (const Rect& ad : ads)
        clear = clear && !(drawn.min.x < ad.max().x && ad.min.x < drawn.max().x && drawn.min.y < ad.max().y &&
                           ad.min.y < drawn.max().y);
    if (clear && inPlace > 0.0f) return {canvas * 0.5f, inPlace};

    // The free spaces: the whole canvas, cut by each ad into the parts beside, above and below it.
    std::vector<Rect> spaces{{{0.0f, 0.0f}, canvas}};
    for (const Rect& ad : ads) {
        std::vector<Rect> next;
        for (const Rect& s : spaces) {
            const glm::vec2 lo = glm::max(s.min, ad.min), hi = glm::min(s.max(), ad.max());
            if (lo.x >= hi.x || lo.y >= hi.y) {
                next.push_back(s);  // this ad leaves the space alone
                continue;
            }
            const auto add = [&next](glm::vec2 a, glm::vec2 b) {
                if (b.x > a.x && b.y > a.y) next.push_back({a, b - a});
            };
            add(s.min, {ad.min.x, s.max().y});                 // left of it
            add({ad.max().x, s.min.y}, s.max());               // right of it
            add(s.min, {s.max().x, ad.min.y});                 // below it
            add({s.min.x, ad.max().y}, s.max());               // above it
        }
        spaces = std::move(next);
    }
    Fit best{canvas * 0.5f, 0.0f};
    for (const Rect& s : spaces) {
        const glm::vec2 room = s.size - 2.0f * kMargin;
        if (room.x <= 0.0f || room.y <= 0.0f) continue;
        const float scale = std::min({1.0f, room.x / card.x, room.y / card.y});
        // The biggest card wins; of equal ones, the space nearest the middle, so a card that
        // fits everywhere stays where it was drawn.
        const float tie = glm::distance(s.center(), canvas * 0.5f);
        if (scale > best.scale + 1e-4f ||
            (scale > best.scale - 1e-4f && tie < glm::distance(best.centre, canvas * 0.5f)))
            best = {s.center(), scale};
    }
    if (best.scale <= 0.0f) best.scale = 1.0f;  // nowhere left: leave the card as it is
    return best;
}

void AdClearance::update() {
    if (!canvas_) return;
    const glm::vec2 screen(input().screenSize);
    const auto covered = engine::ads::AdOverlay::coveredAreas(engine(), screen);
    // A banner along the top or bottom edge: the canvas gives up its strip.
    glm::vec2 insetMin(0.0f), insetMax(0.0f);
    for (const auto& a : covered) {
        if (a.format != engine::ads::AdFormat::Banner) continue;
        if (a.pixels.max().y >= screen.y - 0.5f) insetMax.y = std::max(insetMax.y, screen.y - a.pixels.min.y);
        if (a.pixels.min.y <= 0.5f) insetMin.y = std::max(insetMin.y, a.pixels.max().y);
    }
    canvas_->insetMin = insetMin;
    canvas_->insetMax = insetMax;
    if (cards_.empty()) return;

    // The MRecs in this canvas's units, from the inset canvas's bottom-left corner.
    const float k = canvas_->scaleFactorFor(screen);
    const glm::vec2 size = glm::max(screen - canvas_->clearMin() - canvas_->clearMax(), glm::vec2(0.0f)) / k;
    std::vector<Rect> ads;
    for (const auto& a : covered)
        if (a.format == engine::ads::AdFormat::MRec) ads.push_back({(a.pixels.min - canvas_->clearMin()) / k, a.pixels.size / k});
    for (auto& handle : cards_) {
        engine::ui::RectTransform* card = handle.get();
        if (!card || !card->object().activeInHierarchy()) continue;
        const Fit f = fit(card->sizeDelta, size, ads);
        card->anchoredPosition = f.centre - size * 0.5f;
        card->object().setLocalScale(glm::vec3(f.scale, f.scale, 1.0f));
    }
}

}  // namespace game
