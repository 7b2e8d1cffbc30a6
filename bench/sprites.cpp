// GetSprite of the tiles from a loaded atlas against the same lookups in a plain hash map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AtlasManager.h"
#include "app/ResourceManager.h"
#include "bench/support/RatioReporter.h"
#include "engine/core/Resources.h"

namespace {

constexpr int TileCount = 300;
// With 300 tiles over 30 kinds, each name is looked up ten times per pass.
constexpr int Kinds = 30;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The suffix runs from 1 to 30 and wraps: i = 0 gives 1, i = 29 gives 30 and i = 30 gives 1
    // again. These are the names PrepareAtlas writes as files and HashMap300 uses as keys.
    for (int i = 0; i < TileCount; ++i) names.push_back("方块图标" + std::to_string(i % Kinds + 1));
    return names;
}

// The library may call a benchmark function several times while it settles the iteration count;
// the static flag limits the setup to one successful pass.
void PrepareAtlas() {
    static bool ready = false;
    if (ready) return;
    // The folder name is fixed, so a later run overwrites the same 30 files.
    const auto folder = std::filesystem::temp_directory_path() / "vellomar-bench-sprites";
    std::filesystem::create_directories(folder / "Atlas" / "Square");
    for (int k = 1; k <= Kinds; ++k)
        std::ofstream(folder / "Atlas" / "Square" / ("方块图标" + std::to_string(k) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>)";
    engine::core::Resources::SetRoot(folder);
    // Needs the root set above. This first lookup happens before timing, so the first access to
    // the atlas is not measured.
    AtlasManager::GetSprite("Atlas/Square", "方块图标1");
    // Set last, so an exception during the setup leaves the flag false and the next call starts
    // over.
    ready = true;
}

void GetSprite300(benchmark::State& state) {
    PrepareAtlas();
    const std::vector<std::string> names = Names();
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(AtlasManager::GetSprite("Atlas/Square", name));
}
BENCHMARK(GetSprite300);

void HashMap300(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<int>> map;
    for (int k = 1; k <= Kinds; ++k) map["方块图标" + std::to_string(k)] = std::make_shared<int>(k);
    // Every name is a key of the map, which is why the loop can dereference the result of find
    // without comparing it with end().
    const std::vector<std::string> names = Names();
    for (auto _ : state)
        for (const std::string& name : names) {
            // A copy of the stored handle, as GetSprite hands one out.
            std::shared_ptr<int> found = map.find(name)->second;
            // Keeps the compiler from removing the unused copy.
            benchmark::DoNotOptimize(found);
        }
}
BENCHMARK(HashMap300);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"GetSprite / hash map (at most 3)", "GetSprite300", "HashMap300"}});
}
