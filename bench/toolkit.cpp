// Building a toolkit component never reads JSON again: a component of 200 children is built from its
// parsed description faster than that description is parsed. Prints the ratio build / parse, which
// stays below 1.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/core/Log.h"
#include "engine/toolkit/Element.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/PackageParser.h"
#include "engine/toolkit/PackageSource.h"

namespace {

// Serves one in-memory string as a package with a single file, so the benchmark needs no disk
// access.
class OneBlob final : public engine::toolkit::PackageSource {
public:
    explicit OneBlob(std::string text) : text(std::move(text)) {}
    std::vector<std::string> Names() const override { return {"Bench_desc.json"}; }
    // Any name but the listed one gives nullopt; the known one gives a fresh copy of the text as
    // bytes, so the caller owns its result.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        if (name != "Bench_desc.json") return std::nullopt;
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    std::string Describe() const override { return "bench"; }

private:
    std::string text;
};

// 200 children of the kinds a screen holds, with the settings a designer leaves on them.
std::string Description() {
    std::string children;
    for (int i = 0; i < 200; ++i) {
        // Lays the children out in ten columns 100 apart and rows 90 apart: i = 57 gives x = 700
        // and y = 450. The last row starts at y = 1710, inside the component's height of 1920.
        const std::string place =
            R"("x": )" + std::to_string(i % 10 * 100) + R"(, "y": )" + std::to_string(i / 10 * 90);
        std::string child;
        // The remainder spreads the 200 children evenly, 40 for each case. Every case leaves its
        // JSON object open, ending with the position; the closing brace is added after the switch.
        switch (i % 5) {
            case 0:
                child = R"({"name": "bg)" + std::to_string(i) + R"(", "kind": "graph", "width": 90, "height": 80, )" +
                        R"("shape": "rect", "fillColor": "#336699", "lineSize": 2, "lineColor": "#000000", )" + place;
                break;
            case 1:
                child = R"({"name": "icon)" + std::to_string(i) + R"(", "kind": "image", "src": "Dot", "width": 40, )" +
                        R"("height": 40, "color": "#ffcc00", "alpha": 0.8, )" + place;
                break;
            case 2:
                // i % 4 yields just four different texts, while the name stays unique through i.
                child = R"({"name": "label)" + std::to_string(i) + R"(", "kind": "text", "text": "Level )" +
                        std::to_string(i % 4) + R"(", "fontSize": 28, "color": "#ffffff", "align": "center", )" + place;
                break;
            case 3:
                child = R"({"name": "slot)" + std::to_string(i) +
                        R"(", "kind": "loader", "width": 60, "height": 60, )" +
                        R"("fill": "scale", "align": "center", "verticalAlign": "middle", )" + place;
                break;
            default:
                // The only case with relations and custom data, so those fields are part of both
                // the parsing and the building work.
                child = R"({"name": "part)" + std::to_string(i) + R"(", "kind": "graph", "width": 10, "height": 10, )" +
                        R"("relations": ["right-right", "bottom-bottom"], "data": "key_)" + std::to_string(i) +
                        R"(", )" + place;
                break;
        }
        // The comma goes before every child but the first, because JSON allows none after the
        // last.
        children += (i ? ",\n" : "") + child + "}";
    }
    // The names here are referred to elsewhere: "Dot" is the src of the image children, and
    // BuildComponent asks for "Bench" and "Screen".
    return R"({"name": "Bench", "id": "bench001", "items": [
        {"id": "d1", "name": "Dot", "type": "image", "width": 40, "height": 40},
        {"id": "c1", "name": "Screen", "type": "component", "width": 1080, "height": 1920, "children": [)" +
           children + "]}]}";
}

const std::string& Text() {
    // Built on the first call and then returned by reference, so both benchmarks work on identical
    // text.
    static const std::string text = Description();
    return text;
}

void ParseDescription(benchmark::State& state) {
    for (auto _ : state) {
        // The result lives for one iteration, so releasing it is part of the measured time.
        auto package = engine::toolkit::PackageParser::Parse(Text(), "Bench_desc.json");
        benchmark::DoNotOptimize(package);
    }
}
BENCHMARK(ParseDescription);

void BuildComponent(benchmark::State& state) {
    engine::core::LogCapture quiet;
    // The package is added once, before the loop, so the timed part holds only CreateObject and
    // the release of its result. A refused package skips the run instead of timing failed lookups.
    if (!engine::toolkit::Package::AddPackage(std::make_shared<OneBlob>(Text())))
        return state.SkipWithError("the description was refused");
    for (auto _ : state) {
        auto screen = engine::toolkit::Package::CreateObject("Bench", "Screen");
        benchmark::DoNotOptimize(screen.get());
    }
    // Packages are reached through static calls and are not owned by this function. Removing them
    // lets the library call it again and add "Bench" afresh.
    engine::toolkit::Package::RemoveAllPackages();
}
BENCHMARK(BuildComponent);

}  // namespace

int main(int argc, char** argv) {
    // The order matters: the second name is divided by the third, so a build of 200 against a
    // parse of 400 prints 0.50.
    return bench::RunWithRatios(argc, argv, {{"build / parse", "BuildComponent", "ParseDescription"}});
}
