// The cost of one tween step over 5,000 running tweens (half floats, half transform moves) against
// the floor under it: a plain loop that computes the same eased values and calls the same kind of
// setters. The two run in turn in every iteration, so a slow spell of the machine weighs on both
// alike. Prints the ratio; it should stay within 3.
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {

using engine::core::Application;
using engine::core::GameObject;
using engine::core::Ref;
using engine::core::Transform;
using engine::core::Vector3;
using engine::tween::LoopType;
using Clock = std::chrono::steady_clock;

constexpr int pairs = 2500;
constexpr float duration = 1.0f;

// The floats and transforms one side drives.
struct Targets {
    Targets() : values(pairs, 0.0f) {
        for (int i = 0; i < pairs; ++i) transforms.emplace_back(GameObject::Create("Tile").transform());
    }

    std::vector<float> values;
    std::vector<Ref<Transform>> transforms;
};

Vector3 EndOf(int i) { return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0}; }

// What a tween step must do at least: advance the clock, find the point of a yoyo loop, ease it,
// lerp and call the setter.
template <class T>
struct PlainTween {
    double elapsed = 0;
    double length = duration;
    T start{};
    T change{};
    std::function<void(T)> setter;

    void Step(double seconds) {
        elapsed += seconds;
        const auto loop = static_cast<long>(elapsed / length);
        const auto progress = static_cast<float>((elapsed - loop * length) / length);
        setter(start +
               change * engine::tween::EaseValue(engine::tween::defaultEase, loop % 2 == 1 ? 1 - progress : progress));
    }
};

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

void TweenStepAgainstBaseline(benchmark::State& state) {
    Application app;
    Targets tweened;
    for (int i = 0; i < pairs; ++i) {
        float* value = &tweened.values[i];
        engine::tween::MakeTween<float>([value] { return *value; }, [value](float shown) { *value = shown; }, 1,
                                        duration)
            .SetLoops(-1, LoopType::Yoyo);
        engine::tween::TransformTweens::LocalMoveTo(*tweened.transforms[i], EndOf(i), duration)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Targets plain;
    std::vector<PlainTween<float>> floats(pairs);
    std::vector<PlainTween<Vector3>> moves(pairs);
    for (int i = 0; i < pairs; ++i) {
        float* value = &plain.values[i];
        Ref<Transform> ref = plain.transforms[i];
        floats[i].change = 1;
        floats[i].setter = [value](float shown) { *value = shown; };
        moves[i].change = EndOf(i);
        moves[i].setter = [ref](Vector3 shown) { ref->SetLocalPosition(shown); };
    }
    // The tweens begin (and read their start values) in the first frame.
    app.Step();
    const double frame = engine::core::Time::HeadlessFrameLength();
    double tweenSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        app.Step();
        const Clock::time_point stepped = Clock::now();
        for (int i = 0; i < pairs; ++i) {
            floats[i].Step(frame);
            moves[i].Step(frame);
        }
        const Clock::time_point looped = Clock::now();
        tweenSeconds += Seconds(stepped - start);
        plainSeconds += Seconds(looped - stepped);
    }
    benchmark::DoNotOptimize(tweened.values.data());
    benchmark::DoNotOptimize(plain.values.data());
    state.counters["tween_us"] = benchmark::Counter(tweenSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["baseline_us"] = benchmark::Counter(plainSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plainSeconds > 0 ? tweenSeconds / plainSeconds : 0;
}
BENCHMARK(TweenStepAgainstBaseline)->Repetitions(5);

// Prints the median ratio of the repetitions after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) ratios.push_back(ratio->second);
        }
    }

    void PrintRatio() {
        if (ratios.empty()) return;
        std::sort(ratios.begin(), ratios.end());
        std::printf("tween step / baseline loop: %.2f\n", ratios[ratios.size() / 2]);
    }

private:
    std::vector<double> ratios;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
