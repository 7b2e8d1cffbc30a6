/*
 * Checks that the templates used in play can be instantiated from the shipped resources and carry
 * the pictures they need. The fixture starts the app and then registers the templates; each test
 * instantiates or looks up one by its path. Broken paths therefore show up here and not in the
 * middle of a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Templates.h"
#include "engine/ugui/Image.h"
#include "play/GameData.h"
#include "play/PlayTemplates.h"
#include "tests/board/BoardFixture.h"

namespace {

using engine::core::GameObject;
using engine::ugui::Image;

class Templates : public ::testing::Test {
protected:
    Templates() : app(board_testing::ShippedResources()) { PlayTemplates::RegisterPlayTemplates(); }

    support::HeadlessApp app;
};

struct PictureCase {
    const char* templatePath;
    // Child paths from the template's root, with a slash between levels.
    std::vector<const char*> pictures;
};

class TemplatePictures : public Templates, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(TemplatePictures, FindEveryPictureTheyShow) {
    auto made = engine::core::Templates::Instantiate(GetParam().templatePath);
    ASSERT_TRUE(made);
    for (const char* path : GetParam().pictures) {
        // Find gives null for a wrong path, so the fatal check has to come before the child is
        // used.
        auto* child = made->transform().Find(path);
        ASSERT_NE(child, nullptr) << path;
        EXPECT_TRUE(child->gameObject().GetComponent<Image>()->HasSprite()) << path;
    }
    // Covers the whole template: a part missing from the list must not log an error either.
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TemplatePictures,
                         ::testing::Values(PictureCase{PlayTemplates::CellPath,
                                                       {"Content/Face", "Content/Shade", "Content/Chip0", "Content/Chip3"}},
                                           PictureCase{PlayTemplates::LevelPointPath, {"Empty", "Solid"}},
                                           PictureCase{"Theme/Theme1", {"Background"}}));

TEST_F(Templates, EveryThemeRowHasItsBackgroundTemplate) {
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(GameData::ThemeConfigInfoDic().empty());
    for (const auto& [id, row] : GameData::ThemeConfigInfoDic())
        EXPECT_TRUE(engine::core::Templates::IsRegistered("Theme/" + row.prefabName)) << id;
}

TEST_F(Templates, TheLayerIsThePlayAreaCentred) {
    auto made = engine::core::Templates::Instantiate(PlayTemplates::BlockPath);
    auto* rect = made->GetComponent<engine::core::RectTransform>();
    // With the anchors together at the centre, sizeDelta is the actual size. It matches the 1080 x
    // 1500 area that the layout cases fit their stages into.
    EXPECT_EQ(rect->sizeDelta(), (engine::core::Vector2{1080, 1500}));
    EXPECT_EQ(rect->pivot(), (engine::core::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->anchorMin(), (engine::core::Vector2{0.5f, 0.5f}));
}

}  // namespace
