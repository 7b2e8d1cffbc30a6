// One engine frame of 1,000 behaviours (empty Update) and 1,000 routines waiting on NextFrame,
// against a plain loop of 1,000 virtual calls: the ratio is the engine's cost per callback.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

using namespace engine::core;

// Both benchmarks take their size from this constant, so their times per iteration cover the same
// number of objects and can be divided directly.
constexpr int objectCount = 1000;

class EmptyUpdate : public Behaviour {
protected:
    void Update() override {}
};

// Never returns: each co_await suspends it until the next frame, so one started routine gives one
// resume per frame for as long as the benchmark runs.
Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}

void EngineFrame(benchmark::State& state) {
    Application app;
    for (int i = 0; i < objectCount; ++i) {
        auto& behaviour = GameObject::Create("Object " + std::to_string(i)).AddComponent<EmptyUpdate>();
        behaviour.StartRoutine(EveryFrame());
    }
    // One frame runs untimed, so work the engine does only on the first frame stays out of the
    // measurement.
    app.Step();
    for (auto _ : state) app.Step();
    // Counts objects, not callbacks: an iteration adds 1,000 items, although each object has both
    // an Update and a waiting routine.
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// Several overriders, so the compiler cannot turn the calls into direct ones.
struct Callback {
    virtual ~Callback() = default;
    virtual void Update() = 0;
};
struct First : Callback {
    // noinline keeps the empty body a real call even where the compiler could work out the target.
    [[gnu::noinline]] void Update() override {}
};
struct Second : Callback {
    [[gnu::noinline]] void Update() override {}
};
struct Third : Callback {
    [[gnu::noinline]] void Update() override {}
};

void VirtualCallLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Callback>> callbacks;
    for (int i = 0; i < objectCount; ++i) {
        // The types alternate (0 First, 1 Second, 2 Third, 3 First again), giving 334, 333 and 333
        // objects and a different target on each successive call.
        if (i % 3 == 0)
            callbacks.push_back(std::make_unique<First>());
        else if (i % 3 == 1)
            callbacks.push_back(std::make_unique<Second>());
        else
            callbacks.push_back(std::make_unique<Third>());
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks) callback->Update();
        // Makes the compiler assume memory was touched, so it cannot merge or drop repeated
        // passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
// Must keep the unit of EngineFrame: the reporter divides times expressed in each benchmark's own
// unit.
BENCHMARK(VirtualCallLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"engine frame / virtual-call loop", "EngineFrame", "VirtualCallLoop"}});
}
