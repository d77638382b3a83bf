// UI costs per frame: laying out and building the draw list of a busy screen, dispatching
// pointers, and composing the game's music.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/audio/synth.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {
using namespace engine;

// 60 buttons, each a sliced panel with a label and a radial fill over it: 180 graphics, more
// than any screen of the game shows.
struct BusyScreen {
    Engine engine;
    ui::UiSystem uiSystem{engine};
    BusyScreen() {
        auto& c = engine.createObject("Canvas");
        c.addComponent<ui::Canvas>();
        for (int i = 0; i < 60; ++i) {
            auto& b = c.createChild("button");
            b.addComponent<ui::RectTransform>().place({.anchor = {0, 0}, .pivot = {0, 0}, .position = {float(i % 10) * 120, float(i / 10) * 110}, .size = {110, 100}});
            auto& img = b.addComponent<ui::Image>();
            img.sprite = ui::roundedRectSprite(16, 2);
            img.type = ui::Image::Type::Sliced;
            b.addComponent<ui::Button>();
            auto& l = b.createChild("label");
            l.addComponent<ui::RectTransform>().stretch();
            auto& t = l.addComponent<ui::Text>();
            t.setText("Button " + std::to_string(i));
            t.fontSize = 22;
            auto& f = b.createChild("fill");
            f.addComponent<ui::RectTransform>().stretch();
            auto& fi = f.addComponent<ui::Image>();
            fi.type = ui::Image::Type::Filled;
            fi.fillMethod = ui::Image::FillMethod::Radial360;
            fi.setFillAmount(0.3f);
        }
        uiSystem.buildDrawList({1280, 720});  // glyphs rasterised once, as after the first frame
    }
};

void BM_UiDrawList(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) benchmark::DoNotOptimize(s.uiSystem.buildDrawList({1280, 720}).vertices.data());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiPressAndRelease(benchmark::State& state) {
    BusyScreen s;
    const std::vector<PointerEvent> events = {{0, PointerPhase::Press, {500, 300}}, {0, PointerPhase::Release, {500, 300}}};
    for (auto _ : state) s.uiSystem.dispatch(events);
}
BENCHMARK(BM_UiPressAndRelease)->Unit(benchmark::kMicrosecond);

// One bar of four-part music at 112 beats per minute, as the game's songs are made.
void BM_SynthOneBar(benchmark::State& state) {
    audio::synth::Instrument piano;
    piano.harmonics = {{1, 1.0f}, {2, 0.45f}, {3, 0.18f}, {4, 0.12f}};
    piano.brightnessDecay = 3.0f;
    for (auto _ : state) {
        audio::synth::Buffer b(60.0 / 112.0 * 4.0, 2, 44100, true);
        for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) b.note(piano, 0.0, 1.5, n, 0.1f, 0.0f);
        b.kick(0.0, 0.5f);
        b.snare(0.54, 0.3f);
        benchmark::DoNotOptimize(b.data().data());
    }
}
BENCHMARK(BM_SynthOneBar)->Unit(benchmark::kMicrosecond);
}  // namespace
