/*
 * Checks the row of dots that marks the stages of a level: how many there are, where they sit,
 * which are solid and how they are pooled. The fixture builds a row around a dot template, and the
 * tests call Show or Hide and read back the live dots. Each Show releases the previous dots and
 * takes new ones from the pool, so objects are reused in a different order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "play/LevelPoint.h"
#include "play/LevelPoints.h"
#include "play/PlayTemplates.h"
#include "tests/board/BoardFixture.h"

namespace {

using engine::core::GameObject;
using engine::core::Ref;

// The row as the scene holds it: its dot template as a child, switched off when the row wakes.
class StageDots : public ::testing::Test {
protected:
    StageDots() : app(board_testing::ShippedResources()) {
        PlayTemplates::RegisterPlayTemplates();
        GameObject& object = GameObject::CreateWithRectTransform("LevelPoints");
        // The row must be off while it is put together. It wakes when switched on below, and by
        // then it needs its template in place.
        object.SetActive(false);
        row = Ref<LevelPoints>(object.AddComponent<LevelPoints>());
        auto prefab = engine::core::Templates::Instantiate(PlayTemplates::LevelPointPath, &object.transform());
        row->levelPointPrefab = Ref<LevelPoint>(prefab->GetComponent<LevelPoint>());
        object.SetActive(true);
    }

    // Each dot shown, left to right, as its x and 'S' (solid) or 'E' (empty).
    std::vector<std::pair<float, char>> Shown() const {
        std::vector<std::pair<float, char>> shown;
        for (const auto& dot : row->levelPoints) {
            EXPECT_TRUE(dot->gameObject().activeSelf());
            // Exactly one of the two pictures may be on. EXPECT is used because the fatal ASSERT
            // forms do not compile in a function that returns a value.
            EXPECT_NE(dot->gaSolid->activeSelf(), dot->gaEmpty->activeSelf());
            shown.emplace_back(dot->transform().localPosition().x, dot->gaSolid->activeSelf() ? 'S' : 'E');
        }
        return shown;
    }

    // Declared before row, so it is built first and destroyed last.
    support::HeadlessApp app;
    Ref<LevelPoints> row;
};

struct DotsCase {
    const char* name;
    int curIndex;
    int totalCount;
    std::vector<std::pair<float, char>> shown;
};

class StageDotsLayout : public StageDots, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(StageDotsLayout, ShowsOneDotPerStageSolidUpToTheCurrentOne) {
    row->Show(GetParam().curIndex, GetParam().totalCount);
    EXPECT_EQ(Shown(), GetParam().shown);
}

// Dots stand 70 apart and are centred on 0, so dot i of n is at (i - (n - 1) / 2) x 70. With
// three, that gives -70, 0 and 70. A lone stage gets no dot, as there is no progress to show.
INSTANTIATE_TEST_SUITE_P(Stages, StageDotsLayout,
                         ::testing::Values(DotsCase{"OneStage", 0, 1, {}},
                                           DotsCase{"FirstOfTwo", 0, 2, {{-35, 'S'}, {35, 'E'}}},
                                           DotsCase{"SecondOfThree", 1, 3, {{-70, 'S'}, {0, 'S'}, {70, 'E'}}},
                                           DotsCase{"LastOfThree", 2, 3, {{-70, 'S'}, {0, 'S'}, {70, 'S'}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StageDots, TheTemplateIsSwitchedOffWhenTheRowWakes) {
    EXPECT_FALSE(row->levelPointPrefab->gameObject().activeSelf());
}

TEST_F(StageDots, TheNextStageReusesTheSameDots) {
    row->Show(0, 3);
    std::vector<LevelPoint*> first;
    // The raw pointers serve only to compare identity.
    for (const auto& dot : row->levelPoints) first.push_back(dot.Get());
    row->Show(1, 3);
    std::vector<LevelPoint*> second;
    for (const auto& dot : row->levelPoints) second.push_back(dot.Get());
    // The pool hands back the most recently released dot first.
    EXPECT_EQ(second, (std::vector<LevelPoint*>{first[2], first[1], first[0]}));
    // Three in total means the second Show created nothing.
    EXPECT_EQ(row->levelPointPool.CountAll(), 3);
}

TEST_F(StageDots, HideBeforeAnyShowIsHarmlessAndHideRemovesEveryDot) {
    // Hide must cope with an empty pool and no dots, and it must not create any.
    row->Hide();
    EXPECT_TRUE(row->inited);
    EXPECT_EQ(row->levelPointPool.CountAll(), 0);
    row->Show(0, 4);
    row->Hide();
    EXPECT_TRUE(row->levelPoints.empty());
    EXPECT_EQ(row->levelPointPool.CountActive(), 0);
    EXPECT_EQ(row->transform().childCount(), 5) << "the template and four pooled dots, all off";
}

}  // namespace
