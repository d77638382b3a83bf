// Canvas scaling and the list of canvases that are on, which the UI system draws and hit-tests.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine::ui {
namespace {
// Every canvas that is on, across engines (tests run several engines one after another).
std::vector<Canvas*>& onCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
std::uint64_t nextOnOrder = 1;
}  // namespace

float Canvas::scaleFactorFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blend in log space: halfway between "twice as wide" and "same height" is sqrt(2), not 1.5.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::screenSize() const { return glm::vec2(engine().input().screenSize); }
float Canvas::scaleFactor() const { return scaleFactorFor(screenSize()); }

glm::vec2 Canvas::clearMin() const {
    return keepsClearOfNotches ? glm::max(insetMin, engine().input().safeInsetMin) : insetMin;
}
glm::vec2 Canvas::clearMax() const {
    return keepsClearOfNotches ? glm::max(insetMax, engine().input().safeInsetMax) : insetMax;
}

void Canvas::onEnable() {
    onOrder_ = nextOnOrder++;
    onCanvases().push_back(this);
}

void Canvas::onDisable() {
    auto& list = onCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas::~Canvas() { onDisable(); }

std::vector<Canvas*> Canvas::rootCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : onCanvases()) {
        if (&c->engine() != &engine) continue;
        const SceneObject* p = c->object().parent();
        bool nested = false;
        for (; p && !nested; p = p->parent()) {
            const Canvas* outer = p->getComponent<Canvas>();
            nested = outer && outer->isActiveAndEnabled();
        }
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->onOrder_ < b->onOrder_;
    });
    return out;
}

}  // namespace engine::ui
