// One frame of 2,000 objects, each with an updating component, and 200 running routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {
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
}  // namespace

static void BM_EngineFrame(benchmark::State& state) {
    engine::Engine eng(std::make_unique<engine::ManualClock>());
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 2000; ++i) spinners.push_back(engine::GameObject::Create("o")->AddComponent<Spinner>());
    for (int i = 0; i < 200; ++i) spinners[i]->StartRoutine(spinners[i]->Loop());
    eng.Step(2);
    for (auto _ : state) eng.Step(1, 0.015625);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
