#pragma once

// One frame of 2,000 objects, each with an updating component, and 200 running routines: the
// engine's own cost, which other benches quote as their anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace bench {

class Spinner : public engine::Component {
public:
    void Update() override {
        auto p = transform().LocalPosition();
        p.x += engine::Time::DeltaTime();
        transform().SetLocalPosition(p);
    }
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::Wait(0.0);
        }
    }
    int ticks = 0;
};

}  // namespace bench

inline void BM_EngineFrame(benchmark::State& state) {
    engine::Engine eng(std::make_unique<engine::ManualClock>());
    std::vector<bench::Spinner*> spinners;
    for (int i = 0; i < 2000; ++i)
        spinners.push_back(engine::GameObject::Create("o")->AddComponent<bench::Spinner>());
    for (int i = 0; i < 200; ++i) spinners[i]->StartRoutine(spinners[i]->Loop());
    eng.Step(2);
    for (auto _ : state) eng.Step(1, 0.015625);
}
