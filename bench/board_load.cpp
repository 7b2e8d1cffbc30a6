// The load of the largest shipped stage as the play window does it (read, validate, clone, deal, and
// the build routine run over its frames to its completion), against reading and parsing the same
// file with the JSON library alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/support/PlayBench.h"
#include "bench/support/RatioReporter.h"
#include "engine/core/Resources.h"
#include "engine/render/NullRenderer.h"
#include "play/LevelFile.h"

namespace {

void BoardLoad(benchmark::State& state) {
    engine::render::NullRenderer renderer;
    bench::PlayBench play(renderer);
    if (!play.OpenLevel(bench::LargestLevel)) {
        state.SkipWithError("the play scene did not open");
        return;
    }
    for (auto _ : state)
        if (!play.LoadStage(bench::LargestLevel, bench::LargestStageIndex)) {
            state.SkipWithError("the stage was not built");
            return;
        }
    state.counters["tiles"] = static_cast<double>(play.Window()->m_Cells.size());
}
BENCHMARK(BoardLoad)->Unit(benchmark::kMicrosecond);

void JsonParse(benchmark::State& state) {
    const std::string path = std::string(VELLOMAR_SOURCE_ASSETS) + "/Resources/" +
                             LevelFile::ResourceName(bench::LargestStageFile) + ".txt";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json stage = nlohmann::json::parse(text.str());
        benchmark::DoNotOptimize(stage);
    }
}
BENCHMARK(JsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"board load / JSON parse (at most 3)", "BoardLoad", "JsonParse"}});
}
