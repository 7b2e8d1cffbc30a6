#pragma once

#include <string>
#include <vector>

#include "app/ComponentPool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "play/LevelPoint.h"

// The row of stage dots in the play window's header: one dot per stage, solid up to the current
// one, 70 apart and centred on the row. A level of one stage shows none. The dots are pooled and
// laid out again at every stage.
class LevelPoints : public engine::core::Behaviour {
public:
    // The dot template object in the scene, switched off when the row wakes, and the template path
    // its copies are made from.
    engine::core::Ref<LevelPoint> levelPointPrefab;
    std::string levelPointTemplate = "Prefabs/LevelPoint";
    std::vector<engine::core::Ref<LevelPoint>> levelPoints;
    ComponentPool<LevelPoint> levelPointPool;
    bool inited = false;

    // totalCount dots, the first curIndex + 1 solid; none when totalCount is below 2.
    void Show(int curIndex, int totalCount);
    void Hide();
    void CheckInitPool();
    // A new dot under the row; null, with an error, when the template cannot be made.
    LevelPoint* CreateLevelPoint();

protected:
    void Awake() override;
};
