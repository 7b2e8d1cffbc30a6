#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ComponentPool.h"
#include "app/UIFrameWork/UIBaseWindow.h"
#include "data/XlsxInfo/LevelConfigInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/Text.h"
#include "play/Block.h"
#include "play/Cell.h"
#include "play/CellExplode.h"
#include "play/LevelInfo.h"
#include "play/LevelPoints.h"
#include "play/PlaceCellInfo.h"
#include "play/PlayTemplates.h"

class LocalizationText;

// The play scene's window: the board of layered tiles, the tray, the place row, the prop buttons,
// the counters and the headers. It plays level after level, stage after stage: each load clears
// the previous board, fits the stage to the play area, deals the tile kinds, builds the layers and
// tiles over a few frames and then flies them in.
class GameWindow : public UIFrameWork::UIBaseWindow {
public:
    static constexpr const char* Name = "GameWindow";

    // The layout shared by all loads; lengths in canvas units of the play area before scaling.
    class OperatePosition {
    public:
        static inline Vector2Int CellSize{136, 136};
        static constexpr float PlaceUpInterval = 50;
        static constexpr float PlaceDownInterval = 20;
        static constexpr float ResultUpInterval = 20;
        static constexpr float ResultHeight = 160;
        static constexpr float ResultDownInterval = 0;
        // The smallest fits of the stages measured since the last Clear.
        static inline float ColumnScale = 0;
        static inline float RowScale = 0;
        static inline float CellScale = 1.02f;
        // From the centre of the play area.
        static inline float ResultAnchorY = 0;
        // In the board's coordinates.
        static inline float PlaceAnchorY = 0;
        static inline float OperateAnchorY = 0;

        // The fits start at 1, so a board is never shown above its size.
        static void Clear();
        // Narrows the fits to a stage spanning column x row half cells in a play area of
        // width x height, and places the anchors for the resulting scale.
        static void Calculate(float width, float height, float column, float row);
    };

    // Set by the scene.
    engine::core::Ref<engine::ugui::Button> btnUndo;
    engine::core::Ref<engine::ugui::Button> btnPlace;
    engine::core::Ref<engine::ugui::Button> btnRefresh;
    engine::core::Ref<engine::ugui::Button> btnRemind;
    engine::core::Ref<engine::core::GameObject> gaUndoInfo;
    engine::core::Ref<engine::core::GameObject> gaPlaceInfo;
    engine::core::Ref<engine::core::GameObject> gaRefreshInfo;
    engine::core::Ref<engine::core::GameObject> gaRemindInfo;
    engine::core::Ref<engine::ugui::Text> txtUndoCount;
    engine::core::Ref<engine::ugui::Text> txtPlaceCount;
    engine::core::Ref<engine::ugui::Text> txtRefreshCount;
    engine::core::Ref<engine::ugui::Text> txtRemindCount;
    engine::core::Ref<engine::core::GameObject> gaLackUndo;
    engine::core::Ref<engine::core::GameObject> gaLackPlace;
    engine::core::Ref<engine::core::GameObject> gaLackRefresh;
    engine::core::Ref<engine::core::GameObject> gaLackRemind;
    engine::core::Ref<engine::core::Transform> trThemeContent;
    engine::core::Ref<engine::core::RectTransform> rtfCellContent;
    engine::core::Ref<engine::core::RectTransform> rtfBlockContent;
    engine::core::Ref<engine::core::RectTransform> rtfResultContent;
    engine::core::Ref<engine::core::RectTransform> rtfCellEffect;
    engine::core::Ref<engine::core::RectTransform> rtfResultBg;
    engine::core::Ref<engine::core::RectTransform> rtfCurCellContent;
    // Template paths the pools copy.
    std::string prefabBlock = PlayTemplates::BlockPath;
    std::string prefabCell = PlayTemplates::CellPath;
    std::string prefabCellExplode = PlayTemplates::CellExplodePath;
    engine::core::Ref<engine::core::Transform> trGoldTarget;
    engine::core::Ref<engine::core::GameObject> gaGold;
    engine::core::Ref<engine::ugui::Text> txtCoin;
    engine::core::Ref<engine::ugui::Text> txtGold;

    std::optional<LevelInfo> levelInfo;
    std::vector<engine::core::Ref<Block>> m_Blocks;
    std::vector<engine::core::Ref<Cell>> m_Cells;
    std::vector<PlaceCellInfo> m_PlaceCellInfos;
    ComponentPool<Block> blockPools;
    ComponentPool<Cell> cellPools;
    std::list<engine::core::Ref<Cell>> resultCells;
    std::list<engine::core::Ref<Cell>> moveCells;
    std::list<engine::core::Ref<Cell>> moveToResultCells;
    ComponentPool<CellExplode> cellExplodePools;
    bool inited = false;
    engine::core::Ref<Cell> curCell;
    std::optional<XlsxInfo::LevelConfigInfo> levelConfigInfo;
    engine::core::Ref<LocalizationText> txtMapLevel;
    engine::core::Ref<engine::ugui::Text> txtDailyDate;
    int levelIndex = 0;
    float cellScale = 1;
    int curCollectGold = 0;
    int totalCollectGold = 0;
    engine::core::Ref<engine::ugui::Button> btnBack;
    engine::core::Ref<engine::ugui::Button> btnAddCoin;
    engine::core::Ref<engine::ugui::Button> btnSetting;
    engine::core::Ref<LevelPoints> levelPoints;
    engine::core::Ref<engine::anim::Animator> gameWindowAni;
    std::map<int, engine::core::Ref<engine::core::GameObject>> themeEffects;
    engine::core::RoutineHandle dailyCoroutine;
    bool isRefreshingCell = false;
    bool isRemindingCellMoving = false;
    engine::core::Ref<engine::core::RectTransform> rtfOperateRoot;
    engine::core::Ref<engine::core::RectTransform> rtfOperateAdjust;
    engine::core::Ref<engine::core::RectTransform> rtfResultAdjust;
    engine::core::Ref<engine::ugui::Button> btnPassLevel;
    float placeInterval = 0.1f;
    float radious = 50;
    float borderMinRadious = 600;
    float borderMaxRadious = 800;
    float scaleXDuration01 = 0.1f;
    float scaleXDuration02 = 0.1f;

    GameWindow();
    ~GameWindow() override;

    UIFrameWork::WindowType WindowType() const override { return UIFrameWork::WindowType::Normal; }
    UIFrameWork::DisplayType DisplayType() const override { return UIFrameWork::DisplayType::Cover; }
    UIFrameWork::LucencyType LucencyType() const override { return UIFrameWork::LucencyType::Impenetrable; }
    UIFrameWork::ExistType ExistType() const override { return UIFrameWork::ExistType::Repeat; }

    // The framework's show, then the prop counts, the theme and the load of stage 0.
    void Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) override;
    using UIBaseWindow::Hide;
    // The prop counts are shown afresh whenever a play-scene window hides.
    void OnWindowHide(UIFrameWork::UIIBaseWindow& basewindow) override;

    // Stage 0 of the current level, or the daily challenge's stage.
    void ProLoadLevel(std::function<void()> onCreateCompleted, float createCellDuration);
    // Stage `index` of level `level`; onCreateCompleted runs when the build has finished. A stage
    // that cannot be loaded logs which and why and ends the level without spending a life.
    void ProLoadLevel(int level, int index, std::function<void()> onCreateCompleted, float createCellDuration);
    void AutoLoadLevel();
    // Completion of a build: headers, music, dots, then the entry.
    void LoadLevel();
    void PlayMoveIn();
    // Gives the previous board back to the pools.
    void Clear();
    void RefreshTheme();
    void RefreshGold();
    void InitContent();
    void RefreshPropCount();

    // Deals the tile kinds onto levelInfo; false, with an error, when the stage cannot be dealt.
    bool AllotCellId();
    // Gold masks on the stage's tiles, once every tile is made.
    void AllotGold();

    engine::core::Routine CreateBlockAndCellCo(std::function<void()> onCreateCompleted, float createCellDuration);
    void CreateBlockAndCell(std::function<void()> onCreateCompleted, float createCellDuration);
    void CellMoveIn();
    void BlockMoveIn();
    void RefreshAllShadow();
    void RefreshBlockShadow(Block& block);
    void RefreshCellShadow(Cell& cell);
    bool IsCoveredByOtherBlock(const Cell& cell) const;
    void RefreshAllCell();
    // Deals the board's kinds and gold masks anew, every tile within the frame it starts.
    engine::core::Routine RandomAllCellIdsCo();
    void RandomAllCellIds();
    void RandomSameBlockCellIds() {}

    Block* CreateBlock();
    Cell* CreateCell();
    CellExplode* CreateCellExplode();

    // Tiles made per frame by the build: n tiles and stacks over duration seconds.
    static int TilesPerFrame(int tilesAndStacks, float createCellDuration, int targetFrameRate);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The logical canvas size.
    engine::core::Vector2 Resolution() const;
    void PlaySound(int soundId) const;
    // Logs why the stage cannot be played and ends the level, not won.
    void FailLoad(int level, int index, int fileNumber, const std::string& reason);
    void FireLevelEnd(bool isSuccess);
    template <class T>
    T* MakeFromTemplate(const std::string& path, engine::core::RectTransform* parent, const char* what);

    std::function<void()> onCreateCompletedAction;
    engine::core::RoutineHandle buildRoutine;
};
