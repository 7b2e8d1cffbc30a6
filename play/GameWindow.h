#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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
#include "engine/ugui/BeginDragHandler.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/DragHandler.h"
#include "engine/ugui/PointerDownHandler.h"
#include "engine/ugui/PointerEventData.h"
#include "engine/ugui/PointerUpHandler.h"
#include "engine/ugui/Text.h"
#include "play/Block.h"
#include "play/Cell.h"
#include "play/CellExplode.h"
#include "play/Clock.h"
#include "play/GoldEffect.h"
#include "play/LevelInfo.h"
#include "play/LevelPoints.h"
#include "play/PlaceCellInfo.h"
#include "play/PlayTemplates.h"

class LocalizationText;

// The play scene's window: the board of layered tiles, the tray, the place row, the prop buttons,
// the counters and the headers. It plays level after level, stage after stage: each load clears
// the previous board, fits the stage to the play area, deals the tile kinds, builds the layers and
// tiles over a few frames and then flies them in.
class GameWindow : public UIFrameWork::UIBaseWindow,
                   public engine::ugui::PointerDownHandler,
                   public engine::ugui::PointerUpHandler,
                   public engine::ugui::BeginDragHandler,
                   public engine::ugui::DragHandler {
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

    // ---- Props and the daily clock ----
public:
    engine::core::Ref<Clock> clock;

    // The prop buttons: each uses an owned prop, else buys one use with coins, else opens the
    // shop. A prop that cannot act charges nothing.
    void OnClickUndo();
    void OnClickPlace();
    void OnClickRefresh();
    void OnClickRemind();
    // The last tile sent that still stands in the tray goes back to its board place or place slot.
    void Undo();
    // Up to three tray tiles, from the first, rise into the lowest free place slots.
    void Place();
    // The lowest free slots, as many as the tray holds tiles and at most three, without tiles.
    std::vector<PlaceCellInfo> CalculatePlaceCellInfos() const;
    // The next slot position: the next column; after column 1, column -1 of the next layer.
    static void AddPlaceIndex(int& block, int& index);
    // Whether the position comes before the slot.
    static bool IsSmall(int block, int index, const PlaceCellInfo& placeCellInfo);
    // The failed window's play-on, already paid for there: the place prop, the countdown resumes
    // and the banner shows.
    void RetryPlace();
    // The refresh: the tiles spin out, the kinds are dealt anew, the tiles settle; 1 s in all.
    engine::core::Routine PlayRotate();
    void ClassifyCells(std::vector<engine::core::Ref<Cell>>& fullCoveredCells,
                       std::vector<engine::core::Ref<Cell>>& unCoveredCells) const;
    // Whether some higher layer hides the tile entirely.
    bool IsFullCoveredByOtherBlock(const Cell& cell) const;
    // Whether a hint can complete a kind within the tray's seven slots.
    bool CanRemind() const;
    // Whether the tray has room for what a hint sends.
    bool CanRemove() const;
    // The board tiles a hint sends to the tray; empty when there is nothing to send.
    std::vector<engine::core::Ref<Cell>> FindRemind() const;
    void Remind();

private:
    enum class Payment { Owned, Coins, Short };
    // Short when neither a prop nor the coins are there: the shop is opened.
    Payment PayProp(int propId, int price, std::string_view purchaseEvent, bool ownedAllowed);
    // An analytics event with the current level.
    void TraceLevelEvent(std::string_view eventName) const;
    // A home screen by its registered name, over the board.
    void RemindCells(std::vector<engine::core::Ref<Cell>> cells);
    // Out of the tray's lists before landing; the landing action runs here instead.
    void TakeOutOfTray(Cell& cell);
    // A stage load ends the refresh and forgets the hint in flight.
    void StopProps();

    engine::core::RoutineHandle rotateRoutine;
    // ---- end of props and the daily clock ----
    // ---- Taps, tray, win and loss, the frame ----
public:
    static constexpr int MaxUnmatched = 6;
    static constexpr float WinDelayBeforeOut = 0.5f;
    static constexpr float WinDelayAfterOut = 1.2f;
    static constexpr const char* SuccessWindowName = "SuccessWindow";
    static constexpr const char* DailySuccessWindowName = "DailyChallengeSuccessWindow";
    static constexpr const char* FailedWindowName = "FailedWindow";
    static constexpr const char* LostStrengthWindowName = "LostStrengthWindow";

    std::string prefabGoldEffect = GoldEffect::TemplatePath;
    ComponentPool<GoldEffect> goldEffectPools;

    // The whole finger path reaches the window: tiles have no handlers of their own.
    void OnPointerDown(engine::ugui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ugui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ugui::PointerEventData& eventData) override;
    void OnDrag(engine::ugui::PointerEventData& eventData) override;

    // The top-most pickable tile whose visible square holds the screen point.
    bool FindInteractableCell(engine::core::Vector2 screenPoint, engine::core::Ref<Cell>& cell) const;
    // Tray tiles that are not part of a complete triple.
    int UnRemoveResultCount() const;
    // Moves a board tile into the tray's order, behind the last tray tile of its kind; its flight
    // starts with the next AdjustResultPosition.
    void PutIntoResult(Cell& cell);
    // Sends every tray tile to its slot.
    void AdjustResultPosition();
    // The slot's x in the tray, before truncation.
    float CalculateResultX(int index) const;
    // A tray flight has ended.
    void OnMoveToResultEnd(Cell& cell);
    void RemoveOneGroup(engine::core::RectTransform& trCenter);
    void ReleaseCell(Cell& cell);

    // The stage is cleared: the next stage, or the end of the level or the day.
    void DelayGameSuccess();
    engine::core::Routine DelayGameSuccessCo();
    // Seven tray tiles at rest without a triple lose the stage.
    void JudgeFailed();
    void GameFailed();
    // Plays the stage to its end with free hints.
    void OnClickPassLevel();
    engine::core::Routine PassLevelCo();

    void OnClickBack();
    void OnClickAddCoin();
    void OnClickSetting();
    // The time-out window's retry: one more minute of the daily challenge.
    void AddTime();
    // Play-on after a loss: the daily countdown goes on from where it stopped.
    void TryResumeDailyTimeCo();

    GoldEffect* CreateGoldEffect();

protected:
    // First frame: the full-area touch target and the frame's buttons.
    void Start() override;
    void Update() override;

private:
    // A gold cube is taken: it flies to the counter and every uncovered masked tile loses a layer.
    void CollectGold(Cell& cell);
    // The burst where a tile of a triple vanishes, then the tile goes back to its pool.
    void OnCellVanished(Cell& cell);
    void ShowPlayWindow(const std::string& name) const;
    // Whether the finger lies on a home screen opened over the board.
    static bool TouchOnToolkit();
    // A stage load ends the debug play-through.
    void StopPassLevel();

    engine::core::RoutineHandle passLevelRoutine;
    // ---- end of taps, tray, win and loss, the frame ----
};
