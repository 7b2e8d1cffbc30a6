/*
 * Builds a small tile board inside a headless app, so a test can place tiles and ask them
 * questions without a running scene. Tile and Stacked describe a tile, MakeCell turns that
 * description into a template instance, and Layer supplies the block it is bound to. The covering
 * answer walks the same list of blocks that Layer fills, so a tile's state follows from the layers
 * made so far. The answers are installed in the constructor and removed in the destructor, which
 * ties them to one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "play/Block.h"
#include "play/BlockInfo.h"
#include "play/Cell.h"
#include "play/CellBoard.h"
#include "play/CellInfo.h"
#include "play/PlayTemplates.h"
#include "tests/support/HeadlessApp.h"

namespace board_testing {

// The path is put together from the VELLOMAR_SOURCE_ASSETS macro, which the build has to define.
inline support::HeadlessApp::Options ShippedResources() {
    support::HeadlessApp::Options options;
    options.resourceRoot = std::string(VELLOMAR_SOURCE_ASSETS) + "/Resources";
    return options;
}

// The layer goes into blockId and the kind into id: Tile(0, 0, 1, 6) is kind 6 on layer 1.
inline CellInfo Tile(int x, int y, int layer = 0, int kind = 1) {
    CellInfo info;
    info.id = kind;
    info.blockId = layer;
    info.key = {x, y};
    return info;
}

// The direction stands between layer and kind, so Stacked(0, 0, 1, 3, 6) is layer 1, direction 3,
// kind 6.
inline CellInfo Stacked(int x, int y, int layer, int direction, int kind = 1) {
    CellInfo info = Tile(x, y, layer, kind);
    info.isMulti = true;
    info.direction = direction;
    return info;
}

// A board of real templates under one container: layers made on demand, tiles bound to them, and
// the board's answers installed over these layers (a higher layer covers by the 3 x 3 test).
class BoardTest : public ::testing::Test {
public:
    // Public because the placement table, which lies outside the class, computes an expected
    // height from it.
    static constexpr float PlaceAnchorY = -600;

protected:
    BoardTest() : app(ShippedResources()) {
        // Layer and MakeCell instantiate by template path, so registration has to come first.
        PlayTemplates::RegisterPlayTemplates();
        container = engine::core::Ref<engine::core::GameObject>(engine::core::GameObject::CreateWithRectTransform("Board"));
        tray = engine::core::Ref<engine::core::GameObject>(
            engine::core::GameObject::CreateWithRectTransform("Tray", &container->transform()));
        lifted = engine::core::Ref<engine::core::GameObject>(
            engine::core::GameObject::CreateWithRectTransform("Lifted", &container->transform()));
        CellBoard::Answers answers;
        answers.isCoveredByOtherBlock = [this](const Cell& cell) {
            // Starts one above the tile's own layer, so a tile on the highest layer is uncovered
            // without a single test. The list is read at call time, so layers made later count
            // too.
            for (std::size_t i = static_cast<std::size_t>(cell.BlockId()) + 1; i < blocks.size(); ++i)
                if (blocks[i] && blocks[i]->IsCovered(cell.Key())) return true;
            return false;
        };
        answers.placeAnchorY = [] { return PlaceAnchorY; };
        answers.resolution = [] { return engine::core::Vector2{1080, 1920}; };
        answers.playSound = [this](int id) { sounds.push_back(id); };
        CellBoard::Install(std::move(answers));
    }
    // The installed lambdas hold this fixture's address, so they have to go before its members do.
    ~BoardTest() override { CellBoard::Uninstall(); }

    // Fills every gap up to the id: Layer(2) on an empty board makes layers 0, 1 and 2, all with
    // this direction. For a layer that already exists the direction is ignored. The id must not be
    // negative.
    Block& Layer(int id, int direction = 0) {
        while (static_cast<int>(blocks.size()) <= id) {
            auto made = engine::core::Templates::Instantiate(PlayTemplates::BlockPath, &container->transform());
            Block* block = made->GetComponent<Block>();
            BlockInfo info;
            info.id = static_cast<int>(blocks.size());
            info.direction = direction;
            block->Init(info);
            // Appending keeps a block's id equal to its index, which the covering walk relies on.
            blocks.emplace_back(*block);
        }
        return *blocks[id];
    }

    Cell& MakeCell(const CellInfo& info, float boardScale = 1) {
        auto made = engine::core::Templates::Instantiate(PlayTemplates::CellPath, &container->transform());
        Cell* cell = made->GetComponent<Cell>();
        cell->Init(info, {136, 136}, Layer(info.blockId), boardScale);
        return *cell;
    }

    engine::core::RectTransform& Rect(const engine::core::Ref<engine::core::GameObject>& object) {
        return *object->GetComponent<engine::core::RectTransform>();
    }

    // Declared first and therefore destroyed last, after the references below have been released.
    support::HeadlessApp app;
    engine::core::Ref<engine::core::GameObject> container;
    engine::core::Ref<engine::core::GameObject> tray;
    engine::core::Ref<engine::core::GameObject> lifted;
    std::vector<engine::core::Ref<Block>> blocks;
    std::vector<int> sounds;
};

inline void ExpectNear(engine::core::Vector3 actual, engine::core::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace board_testing
