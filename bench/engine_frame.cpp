// One frame of 2,000 objects, each with an updating component, and 200 running routines.
#include "bench/EngineFrameScene.h"

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
