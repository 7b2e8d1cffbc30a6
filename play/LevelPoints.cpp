/*
 * Lays out a centred row of pooled dots. Show first returns the previous row through Hide, which
 * also sets up the pool on first use, then takes one dot per stage and places it.
 */
#include "play/LevelPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace {

constexpr float DotSpacing = 70;

}  // namespace

void LevelPoints::Awake() {
    if (levelPointPrefab) levelPointPrefab->gameObject().SetActive(false);
}

void LevelPoints::Show(int curIndex, int totalCount) {
    Hide();
    // Tested after Hide, so a level of one stage also clears the dots of the level before.
    if (totalCount < 2) return;
    for (int i = 0; i < totalCount; ++i) {
        auto dot = levelPointPool.Get();
        // CreateLevelPoint has already logged the failure; the dots placed so far stay.
        if (!dot) return;
        levelPoints.push_back(dot);
        if (i <= curIndex) {
            dot->ShowSolid();
        } else {
            dot->ShowEmpty();
        }
        // Three dots stand at -70, 0 and 70, four at -105, -35, 35 and 105.
        dot->transform().SetLocalPosition(
            {DotSpacing * static_cast<float>(i) - DotSpacing / 2 * static_cast<float>(totalCount - 1), 0, 0});
    }
}

void LevelPoints::Hide() {
    CheckInitPool();
    levelPointPool.ReleaseAll();
    levelPoints.clear();
}

void LevelPoints::CheckInitPool() {
    if (inited) return;
    inited = true;
    levelPointPool.Init([this] { return CreateLevelPoint(); });
}

LevelPoint* LevelPoints::CreateLevelPoint() {
    auto made = engine::core::Templates::Instantiate(levelPointTemplate, &transform());
    LevelPoint* dot = made ? made->GetComponent<LevelPoint>() : nullptr;
    // A copy without a LevelPoint is destroyed so that it doesn't stay under the row.
    if (!dot && made) engine::core::Object::Destroy(made);
    if (!dot) engine::core::Log::Error("LevelPoints: template '" + levelPointTemplate + "' gives no stage dot");
    return dot;
}
