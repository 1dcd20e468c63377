// One frame of a screen of 500 widgets in 10 panels with 50 running tweens: the frame's updates
// (tweens included) and the draw-list build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/Root.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/TweenScale.h"

namespace {

// Builds a fixed widget screen once, then times one engine step of 1/64 s per iteration on a
// manual clock. The atlas is made first because the sprites take it while the screen is built.
// Panels hang under one root and widgets under their panel; the tweens are attached last, to
// widgets looked up by child index. After each step the renderer's last draw list is read, so the
// counters report the figures of the final iteration.
std::shared_ptr<gui::Atlas> MakeAtlas() {
    auto atlas = std::make_shared<gui::Atlas>("bench", "atlases/bench.png", 1024, 1024);
    atlas->AddSprite({"icon", 0, 0, 64, 64});
    gui::SpriteData frame{"frame", 64, 0, 64, 64};
    // Borders of 16 on a 64 by 64 sprite leave a centre of 64 - 2 * 16 = 32 each way.
    frame.borderLeft = frame.borderRight = frame.borderTop = frame.borderBottom = 16;
    atlas->AddSprite(frame);
    return atlas;
}

// Builds the screen; returns the number of widgets.
int BuildScreen(const std::shared_ptr<gui::Atlas>& atlas) {
    auto* rootGo = engine::GameObject::Create("UI Root");
    rootGo->AddComponent<gui::Root>();
    int widgets = 0, tweens = 0;
    (void)tweens;
    for (int p = 0; p < 10; ++p) {
        auto* panelGo = engine::GameObject::Create("panel" + std::to_string(p), rootGo);
        auto* panel = panelGo->AddComponent<gui::Panel>();
        panel->SetDepth(p);
        // True for p = 0, 3, 6 and 9, so four of the ten panels clip.
        if (p % 3 == 0) {
            // Every third panel clips, like a scroll view would.
            panel->SetClipping(gui::Clipping::SoftClip);
            panel->SetBaseClipRegion({0, 0, 600, 1000});
            panel->SetClipSoftness({8, 8});
        }
        for (int i = 0; i < 50; ++i) {
            auto* go = engine::GameObject::Create("w" + std::to_string(i), panelGo);
            // Five columns 150 apart, but y grows by 24 with every widget, not every row, so the
            // columns are staggered: i = 7 lands at x = 0, y = -432.
            go->transform().SetLocalPosition(
                {-300.0f + static_cast<float>((i % 5) * 150), -600.0f + i * 24.0f, 0});
            gui::Widget* w;
            // The column picks the kind: 0 and 2 are plain icons, 1 is a sliced frame, 3 and 4 are
            // labels. That gives 30 sprites and 20 labels per panel.
            if (i % 5 < 3) {
                auto* s = go->AddComponent<gui::Sprite>();
                s->SetAtlas(atlas);
                bool sliced = i % 5 == 1;
                s->SetSpriteName(sliced ? "frame" : "icon");
                s->SetType(sliced ? gui::BasicSprite::Type::Sliced : gui::BasicSprite::Type::Simple);
                s->SetDimensions(sliced ? 140 : 64, sliced ? 60 : 64);
                w = s;
            } else {
                auto* l = go->AddComponent<gui::Label>();
                l->SetOverflow(gui::Label::Overflow::ResizeFreely);
                l->SetFontSize(24);
                l->SetText("Lv." + std::to_string(i) + " Slugger");
                w = l;
            }
            w->SetDepth(i);
            ++widgets;
        }
        // Five tweens per panel, of four kinds, all running for good.
        for (int k = 0; k < 5; ++k, ++tweens) {
            // Picks children 0, 11, 20, 31 and 40. This counts on child order being creation order
            // and on at least 41 widgets per panel; those indexes fall in columns 0 and 1, so the
            // tweens land on sprites, not labels.
            auto* target = panelGo->GetChild(k * 10 + (k % 2));
            gui::Tweener* t = nullptr;
            // k = 4 wraps round to case 0, so each panel has two position tweens and one of each
            // other kind.
            switch (k % 4) {
                case 0: {
                    auto* tp = target->AddComponent<gui::TweenPosition>();
                    tp->from = target->transform().LocalPosition();
                    tp->to = tp->from + engine::Vector3{40, 0, 0};
                    t = tp;
                    break;
                }
                case 1: {
                    auto* ta = target->AddComponent<gui::TweenAlpha>();
                    ta->from = 1;
                    ta->to = 0.2f;
                    t = ta;
                    break;
                }
                case 2: {
                    auto* tc = target->AddComponent<gui::TweenColor>();
                    tc->from = engine::Color::White();
                    tc->to = {1, 0.5f, 0.2f, 1};
                    t = tc;
                    break;
                }
                default: {
                    auto* ts = target->AddComponent<gui::TweenScale>();
                    ts->from = {1, 1, 1};
                    ts->to = {1.2f, 1.2f, 1};
                    t = ts;
                    break;
                }
            }
            t->style = gui::Tweener::Style::PingPong;
            // Durations run from 0.75 s to 0.95 s, so the tweens of one panel drift out of step.
            t->duration = 0.75f + 0.05f * static_cast<float>(k);
        }
    }
    return widgets;
}

}  // namespace

static void BM_GuiFrame(benchmark::State& state) {
    engine::Engine eng(std::make_unique<engine::ManualClock>());
    gui::FontMetrics::SetDefault(std::make_shared<gui::FixedFontMetrics>());
    auto atlas = MakeAtlas();
    int widgets = BuildScreen(atlas);
    // Three untimed steps keep the new screen's first frames out of the measurement.
    eng.Step(3, 1.0 / 64);
    size_t calls = 0, vertices = 0;
    for (auto _ : state) {
        eng.Step(1, 1.0 / 64);
        const auto& list = gui::Renderer::Get().LastDrawList();
        calls = list.calls.size();
        vertices = list.VertexCount();
        benchmark::DoNotOptimize(calls);
    }
    state.counters["widgets"] = widgets;
    state.counters["drawCalls"] = static_cast<double>(calls);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
