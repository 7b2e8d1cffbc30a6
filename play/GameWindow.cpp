/*
 * Runs a level from load to win or loss. ProLoadLevel clears the old board, reads the stage and
 * deals the kinds, CreateBlockAndCellCo builds layers and hidden tiles over several frames, and
 * LoadLevel then starts the entry. A pick goes through PutIntoResult, which moves a tile from
 * m_Cells to resultCells, and AdjustResultPosition, which sends it flying; OnMoveToResultEnd
 * removes threes and leads to the next stage, the win or JudgeFailed. moveCells keeps the order of
 * picks for Undo, moveToResultCells the tiles still in flight. The props change the same lists, so
 * a tile has to leave one as it enters another.
 */
#include "play/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

#include "app/ButtonExtension.h"
#include "app/Extensions.h"
#include "app/ExitGameEventArg.h"
#include "app/ResourceManager.h"
#include "app/SoundComponent.h"
#include "app/UIManager.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/LocalizationText.h"
#include "data/PlayerDataManager.h"
#include "data/GameConfig.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/FrameworkLog.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/toolkit/Root.h"
#include "engine/ugui/Image.h"
#include "engine/ugui/RectUtility.h"
#include "platform/AdController.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/EventParams.h"
#include "play/BezierMath.h"
#include "play/CellBoard.h"
#include "play/CellIdAllotment.h"
#include "play/DoubleInt.h"
#include "play/GameData.h"
#include "play/HomeScreens.h"
#include "play/LevelFile.h"

using engine::core::Log;
using engine::core::Ref;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::tween::Ease;
using engine::tween::TransformTweens;

namespace {

// Registers the window's factory during static initialisation, so the window can be made from its
// name alone.
const UIFrameWork::WindowClasses::Registration registerGameWindow{
    GameWindow::Name,
    [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& { return object.AddComponent<GameWindow>(); }};

constexpr int BoardEntrySound = 9;
constexpr int StackEntrySound = 15;
constexpr int DailyMusic = 1;
// The theme shown when the account's theme has no row.
constexpr int FallbackTheme = 1;

// Both overloads ignore an empty reference, so a window lacking an optional part still runs.
void SetVisible(const Ref<engine::core::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

template <class T>
void SetVisible(const Ref<T>& component, bool visible) {
    if (component) component->gameObject().SetActive(visible);
}

// May give null when there is no player data; each caller below checks before use.
PlayerDataManager* Players() { return PlayerRecords::Manager("GameWindow"); }

std::string StageText(int level, int index, int fileNumber) {
    return "level " + std::to_string(level) + " stage " + std::to_string(index) + " (" +
           LevelFile::ResourceName(fileNumber) + ")";
}

}  // namespace

// Only the two scales are reset, because Calculate lowers them and never raises them; the other
// values are computed anew each time. Starting from 1 also means that a small board is not
// enlarged.
void GameWindow::OperatePosition::Clear() {
    ColumnScale = 1;
    RowScale = 1;
}

// Lowers the scales until this board fits, so calls for several boards end with the scale of the
// most demanding one. The extra column and row leave a margin: 9 columns of 100 in a width of 800
// give 800 / (10 * 100) = 0.8. The height must also hold one more tile row between the place
// intervals, and the tray below it.
void GameWindow::OperatePosition::Calculate(float width, float height, float column, float row) {
    const auto cellX = static_cast<float>(CellSize.x);
    const auto cellY = static_cast<float>(CellSize.y);
    ColumnScale = std::min(ColumnScale, width / ((column + 1) * cellX));
    RowScale = std::min(RowScale, height / ((row + 1) * cellY + PlaceUpInterval + cellY + PlaceDownInterval +
                                            ResultUpInterval + ResultHeight + ResultDownInterval));
    CellScale = std::min(ColumnScale, RowScale);
    // Heights are measured from the middle. For height 1600, cellY 100 and scale 1, ResultAnchorY
    // is 90 - 800 = -710, OperateAnchorY is 800 - (1600 - 180 - 170) / 2 = 175 and PlaceAnchorY is
    // -710 + 140 - 175 = -745. The last is relative to the operate area, hence the subtraction, so
    // the other two anchors have to be set first.
    ResultAnchorY = CellScale * 180 * 0.5f - height * 0.5f;
    OperateAnchorY = height * 0.5f - (height - CellScale * 180 - (cellY + 70) * CellScale) * 0.5f;
    PlaceAnchorY = ResultAnchorY + (cellY + 40) * CellScale - OperateAnchorY;
}

GameWindow::GameWindow() {
    // InvokeLater and CancelInvoke find these methods by string, so the names here must match the
    // ones used there exactly.
    RegisterMethod("PlayMoveIn", [this] { PlayMoveIn(); });
    RegisterMethod("AdjustResultPosition", [this] { AdjustResultPosition(); });
}

GameWindow::~GameWindow() = default;

void GameWindow::Awake() {
    // CellBoard gets functions that call back into the window. Three of them capture this, so they
    // must be withdrawn before the window is gone, which OnDestroy does.
    CellBoard::Answers answers;
    answers.isCoveredByOtherBlock = [this](const Cell& cell) { return IsCoveredByOtherBlock(cell); };
    answers.placeAnchorY = [] { return OperatePosition::PlaceAnchorY; };
    answers.resolution = [this] { return Resolution(); };
    answers.playSound = [this](int soundId) { PlaySound(soundId); };
    CellBoard::Install(std::move(answers));
}

void GameWindow::OnDestroy() { CellBoard::Uninstall(); }

Vector2 GameWindow::Resolution() const {
    const auto [x, y] = UIFrameWork::UIManager::Instance().Resolution;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void GameWindow::PlaySound(int soundId) const {
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>())
        sound->PlaySound(soundId);
}

void GameWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                      UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    RefreshPropCount();
    RefreshTheme();
    // LoadLevel is handed over as the completion and not called here: the build takes several
    // frames, and the entry needs all the tiles.
    ProLoadLevel([this] { LoadLevel(); }, 0.3f);
}

void GameWindow::OnWindowHide(UIFrameWork::UIIBaseWindow& basewindow) {
    UIBaseWindow::OnWindowHide(basewindow);
    RefreshPropCount();
}

// Picks the number to load and always begins at stage 0. A daily level number is used directly as
// a level file number, while a normal one is the id of a LevelConfigInfo row that lists the files.
// Without a day or player data the level ends as lost and the completion is not run.
void GameWindow::ProLoadLevel(std::function<void()> onCreateCompleted, float createCellDuration) {
    int level = 0;
    if (GameData::IsDaily) {
        if (!GameData::dailyConfig) {
            Log::Error("GameWindow: the daily challenge has no day to play");
            FireLevelEnd(false);
            return;
        }
        GameData::dailySecond = GameData::dailyConfig->time;
        level = GameData::dailyConfig->game;
    } else {
        PlayerDataManager* players = Players();
        if (!players) {
            FireLevelEnd(false);
            return;
        }
        level = players->accountInfo.CurLevel();
    }
    ProLoadLevel(level, 0, std::move(onCreateCompleted), createCellDuration);
}

// Works in a fixed order: clear, load, scale, deal, build. The first failing step ends the level
// through FireLevelEnd, leaves levelInfo empty and skips the completion; only a level past the
// last row ends as won.
void GameWindow::ProLoadLevel(int level, int index, std::function<void()> onCreateCompleted,
                              float createCellDuration) {
    onCreateCompletedAction = std::move(onCreateCompleted);
    // An entry still waiting belongs to the board about to go.
    CancelInvoke("PlayMoveIn");
    // This has to come before the new stage is built, because it gives the tiles and layers still
    // in the lists back to the pools that the next build draws from.
    Clear();
    levelIndex = index;
    const float width = rtfOperateRoot ? rtfOperateRoot->rect().width : 0;
    const float height = rtfOperateRoot ? rtfOperateRoot->rect().height : 0;
    std::string error;
    if (GameData::IsDaily) {
        // The daily board is a single file, so the scale is measured on it alone. With the totals
        // and counts at zero, RefreshGold hides the gold counter and AllotGold returns without
        // masking a tile.
        OperatePosition::Clear();
        totalCollectGold = 0;
        curCollectGold = 0;
        if (levelPoints) levelPoints->Hide();
        cellScale = 1;
        levelInfo = LevelFile::Load(level, error);
        if (!levelInfo) return FailLoad(level, index, level, error);
        OperatePosition::Calculate(width, height, static_cast<float>(levelInfo->columnCount),
                                   static_cast<float>(levelInfo->rowCount));
        cellScale = OperatePosition::CellScale;
        levelInfo->realGoldCount = 0;
        levelInfo->fakeGoldCount = 0;
        AdController::ShowBannerAd();
    } else {
        const auto& rows = GameData::LevelConfigDic();
        const auto row = rows.find(level);
        if (row == rows.end()) {
            // Past the last row: the player has played everything there is, so the level counts as won.
            Log::Error("GameWindow: level " + std::to_string(level) + " has no row in LevelConfigInfo");
            levelInfo.reset();
            FireLevelEnd(true);
            return;
        }
        levelConfigInfo = row->second;
        const std::vector<int>& stages = levelConfigInfo->levels;
        if (index < 0 || static_cast<std::size_t>(index) >= stages.size()) {
            Log::Error("GameWindow: level " + std::to_string(level) + " has no stage " + std::to_string(index));
            levelInfo.reset();
            FireLevelEnd(false);
            return;
        }
        // Stage 0 measures all the files of the level, so the scale stays the same from stage to
        // stage: if two stages fit at 0.9 and 0.7, both are shown at 0.7. It also means that a
        // later file which cannot be read fails the level now and not half-way through. Later
        // stages skip this and keep the scale and the collected gold.
        if (index == 0) {
            OperatePosition::Clear();
            cellScale = 1;
            totalCollectGold = levelConfigInfo->realGoldCount + levelConfigInfo->fakeGoldCount;
            curCollectGold = 0;
            for (std::size_t i = 0; i < stages.size(); ++i) {
                std::optional<LevelInfo> measured = LevelFile::Load(stages[i], error);
                if (!measured) return FailLoad(level, static_cast<int>(i), stages[i], error);
                OperatePosition::Calculate(width, height, static_cast<float>(measured->columnCount),
                                           static_cast<float>(measured->rowCount));
                cellScale = OperatePosition::CellScale;
            }
            AdController::ShowBannerAd();
        }
        const int fileNumber = stages[static_cast<std::size_t>(index)];
        levelInfo = LevelFile::Load(fileNumber, error);
        if (!levelInfo) return FailLoad(level, index, fileNumber, error);
        // Gold cubes are dealt on the second stage only; the counter shows the row's total throughout.
        levelInfo->realGoldCount = index == 1 ? levelConfigInfo->realGoldCount : 0;
        levelInfo->fakeGoldCount = index == 1 ? levelConfigInfo->fakeGoldCount : 0;
    }
    RefreshGold();
    if (!AllotCellId()) {
        const int fileNumber = GameData::IsDaily ? level : levelConfigInfo->levels[static_cast<std::size_t>(index)];
        return FailLoad(level, index, fileNumber, "the tile kinds cannot be dealt");
    }
    // The pools need their factories before the build below draws from them, and InitContent reads
    // the anchors that Calculate has just set.
    if (!inited) {
        blockPools.Init([this] { return CreateBlock(); });
        cellPools.Init([this] { return CreateCell(); });
        cellExplodePools.Init([this] { return CreateCellExplode(); });
        goldEffectPools.Init([this] { return CreateGoldEffect(); });
        InitContent();
    }
    if (rtfResultBg) rtfResultBg->SetLocalScale({cellScale, cellScale, 1});
    // The action is looked up in the member when the build ends, not copied here.
    auto completion = [this] {
        if (onCreateCompletedAction) onCreateCompletedAction();
    };
    buildRoutine = StartRoutine(CreateBlockAndCellCo(std::move(completion), createCellDuration));
}

void GameWindow::FailLoad(int level, int index, int fileNumber, const std::string& reason) {
    Log::Error("GameWindow: " + StageText(level, index, fileNumber) + " cannot be played: " + reason);
    levelInfo.reset();
    FireLevelEnd(false);
}

// Tells listeners by event that the level is over, with 1 for a daily run and 0 for a normal one.
// Nothing is hidden or cleared here; without the event component the end is only logged.
void GameWindow::FireLevelEnd(bool isSuccess) {
    auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (!events) {
        Log::Error("GameWindow: no event component to end the level");
        return;
    }
    events->Fire(Ref<GameWindow>(this), ExitGameEventArg::Create(GameData::IsDaily ? 1 : 0, isSuccess));
}

// A negative duration asks CreateBlockAndCellCo for its default of 0.2 seconds.
void GameWindow::AutoLoadLevel() {
    ProLoadLevel([this] { LoadLevel(); }, -1);
}

// Runs once the board is built and sets up the frame around it. Stage 0 and daily runs play the
// opening animation and wait one second before the tiles enter; later stages skip both, so play
// continues without a break.
void GameWindow::LoadLevel() {
    if (GameData::IsDaily) {
        if (gameWindowAni) gameWindowAni->SetTrigger("in");
        if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>())
            sound->PlayMusic(DailyMusic);
        if (levelPoints) levelPoints->Hide();
        SetVisible(txtMapLevel, false);
        if (clock) {
            clock->Show();
            clock->StartCountDown();
        }
        if (txtDailyDate && GameData::dailyConfig) {
            txtDailyDate->SetText(PlayerRecords::Localize(GameData::dailyConfig->monthDesc) + " " +
                                  std::to_string(GameData::dailyConfig->day));
            SetVisible(txtDailyDate, true);
        }
        InvokeLater("PlayMoveIn", 1);
        return;
    }
    if (txtMapLevel) {
        SetVisible(txtMapLevel, true);
        txtMapLevel->SetInsertText(std::to_string(levelConfigInfo ? levelConfigInfo->id : 0));
    }
    SetVisible(txtDailyDate, false);
    if (clock) clock->Hide();
    if (levelIndex == 0) {
        if (gameWindowAni) gameWindowAni->SetTrigger("in");
        if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>())
            sound->PlayLevelGameMusic();
    }
    if (levelPoints)
        levelPoints->Show(levelIndex, levelConfigInfo ? static_cast<int>(levelConfigInfo->levels.size()) : 0);
    if (levelIndex == 0)
        InvokeLater("PlayMoveIn", 1);
    else
        PlayMoveIn();
}

// Stage 0, where daily runs also start, brings the board in tile by tile; later stages slide in
// whole layers.
void GameWindow::PlayMoveIn() {
    if (levelIndex != 0)
        BlockMoveIn();
    else
        CellMoveIn();
}

void GameWindow::Clear() {
    // The routines are stopped first, since a spin or an automatic pass would go on using tiles
    // that are about to return to the pool.
    StopProps();
    StopPassLevel();
    curCell.Reset();
    for (const Ref<Block>& block : m_Blocks)
        if (block) blockPools.Release(block);
    m_Blocks.clear();
    // Each tile is moved out of its layer or the tray before release, so it does not stay attached
    // to a pooled layer. moveCells and moveToResultCells only repeat tiles of resultCells, so they
    // are emptied without another release. Tiles shrinking after a three are in none of these
    // lists and come back through OnCellVanished.
    auto giveBack = [this](const Ref<Cell>& cell) {
        if (!cell) return;
        if (rtfCellContent) cell->RectTransform().SetParent(rtfCellContent.Get(), true);
        cellPools.Release(cell);
    };
    for (const Ref<Cell>& cell : m_Cells) giveBack(cell);
    m_Cells.clear();
    m_PlaceCellInfos.clear();
    for (const Ref<Cell>& cell : resultCells) giveBack(cell);
    resultCells.clear();
    moveCells.clear();
    moveToResultCells.clear();
    // The gold of earlier stages stays collected; only a stage-0 or daily load starts it again.
}

void GameWindow::RefreshGold() {
    SetVisible(gaGold, totalCollectGold > 0);
    if (txtGold) txtGold->SetText(std::to_string(curCollectGold) + "/" + std::to_string(totalCollectGold));
}

void GameWindow::RefreshTheme() {
    PlayerDataManager* players = Players();
    if (!players) return;
    int theme = players->accountInfo.ThemeId();
    const auto& rows = GameData::ThemeConfigInfoDic();
    if (rows.find(theme) == rows.end()) {
        Log::Error("GameWindow: theme " + std::to_string(theme) + " has no row in ThemeConfigInfo; theme " +
                   std::to_string(FallbackTheme) + " is shown");
        theme = FallbackTheme;
    }
    if (trThemeContent) {
        const float expand = UIFrameWork::UIManager::Instance().ExpandRate;
        trThemeContent->SetLocalScale({expand, expand, 1});
    }
    // An effect is loaded once per theme and then only switched on and off. A cached entry whose
    // object is gone does not count as loaded, so it is loaded again and replaces the old entry.
    bool loaded = false;
    for (const auto& [id, effect] : themeEffects) {
        SetVisible(effect, id == theme);
        loaded = loaded || (id == theme && effect);
    }
    if (loaded) return;
    const auto row = rows.find(theme);
    // Without a row even for the fallback theme, all effects stay hidden.
    if (row == rows.end()) return;
    auto* background = ResourceManager::LoadAsset<engine::core::GameObject>("Theme/" + row->second.prefabName, false,
                                                                            trThemeContent.Get());
    if (background) themeEffects[theme] = Ref<engine::core::GameObject>(*background);
}

void GameWindow::InitContent() {
    if (rtfResultAdjust) rtfResultAdjust->SetAnchoredPosition({0, OperatePosition::ResultAnchorY});
    if (rtfOperateAdjust) rtfOperateAdjust->SetAnchoredPosition({0, OperatePosition::OperateAnchorY});
}

void GameWindow::RefreshPropCount() {
    PlayerDataManager* players = Players();
    if (!players) return;
    struct Prop {
        int id;
        const Ref<engine::ugui::Text>& count;
        const Ref<engine::core::GameObject>& badge;
        const Ref<engine::core::GameObject>& lack;
    };
    // The ids must agree with UndoProp to RemindProp below, which the click handlers pay with.
    const Prop props[] = {{1, txtUndoCount, gaUndoInfo, gaLackUndo},
                          {2, txtPlaceCount, gaPlaceInfo, gaLackPlace},
                          {3, txtRefreshCount, gaRefreshInfo, gaLackRefresh},
                          {4, txtRemindCount, gaRemindInfo, gaLackRemind}};
    for (const Prop& prop : props) {
        const int owned = players->propInfo.GetPropNum(prop.id);
        if (prop.count) prop.count->SetText(std::to_string(owned));
        SetVisible(prop.badge, owned > 0);
        SetVisible(prop.lack, owned == 0);
    }
}

// Chooses one kind for each spawn entry of levelInfo and has them dealt to the tiles. Daily runs
// draw from the kinds the player has unlocked, normal levels from the weights of the current
// level. It fails only without levelInfo, with no kinds at all, or when the allotment itself
// fails.
bool GameWindow::AllotCellId() {
    if (!levelInfo) return false;
    const std::size_t spawnCount = levelInfo->spawnGroups.size();
    std::vector<int> kinds;
    // With 10 unlocked kinds and 4 spawn entries, indexes 3 to 8 of the shuffled list are erased
    // and 0, 1, 2 and 9 remain.
    if (GameData::IsDaily) {
        if (PlayerDataManager* players = Players()) kinds = players->accountInfo.GetUnLockTileIds();
        Extensions::Shuffle(kinds);
        // The first S - 1 kinds and the last one stay: S distinct kinds in random order.
        if (spawnCount >= 1 && kinds.size() >= spawnCount)
            kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(spawnCount - 1),
                        kinds.begin() + static_cast<std::ptrdiff_t>(kinds.size() - 1));
    } else {
        const int level = Players() ? Players()->accountInfo.CurLevel() : 0;
        kinds = GameData::GetCellIds(level, static_cast<int>(spawnCount));
    }
    if (kinds.empty()) {
        Log::Error("GameWindow: no tile kinds to deal");
        return false;
    }
    if (kinds.size() < spawnCount) {
        Log::Warning("GameWindow: " + std::to_string(kinds.size()) + " tile kinds for " + std::to_string(spawnCount) +
                     " spawn entries; the kinds repeat");
        // The number of distinct kinds is fixed before the list grows, so they repeat in turn: A,
        // B for 5 entries become A, B, A, B, A.
        const std::size_t distinct = kinds.size();
        for (std::size_t i = distinct; i < spawnCount; ++i) kinds.push_back(kinds[i % distinct]);
    }
    std::string error;
    if (!CellIdAllotment::Allot(*levelInfo, std::move(kinds), error)) {
        Log::Error("GameWindow: " + error);
        return false;
    }
    return true;
}

// Masks some tiles as gold cubes, all with the same maskId. That kind is drawn from those with at
// least real tiles on the board. With 3 real and 2 fake, the first three tiles of the kind are
// masked, then the first two tiles still unmasked, whatever their kind. It needs the complete
// board, because it counts the tiles of each kind.
void GameWindow::AllotGold() {
    if (!levelInfo) return;
    const int real = levelInfo->realGoldCount;
    const int fake = levelInfo->fakeGoldCount;
    if (real + fake <= 0) return;
    std::vector<std::pair<int, int>> counts;
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == cell->Id(); });
        if (found == counts.end())
            counts.emplace_back(cell->Id(), 1);
        else
            ++found->second;
    }
    std::vector<int> candidates;
    for (const auto& [kind, count] : counts)
        if (count >= real) candidates.push_back(kind);
    if (candidates.empty()) {
        Log::Warning("GameWindow: no tile kind has " + std::to_string(real) + " tiles for the gold cubes; no gold");
        return;
    }
    Extensions::Shuffle(candidates);
    const int gold = candidates.front();
    auto mask = [gold](Cell& cell) {
        cell.maskId = gold;
        cell.SetMaskCount(4);
    };
    int masked = 0;
    for (const Ref<Cell>& cell : m_Cells) {
        if (masked >= real) break;
        if (cell && cell->Id() == gold) {
            mask(*cell);
            ++masked;
        }
    }
    masked = 0;
    for (const Ref<Cell>& cell : m_Cells) {
        if (masked >= fake) break;
        if (cell && cell->MaskCount() == 0) {
            mask(*cell);
            ++masked;
        }
    }
}

// 100 tiles in 0.5 seconds at 60 frames per second give 3.33, rounded up to 4 each frame. The
// minimum of 1 matters because the caller uses the result as a divisor, and a negative frame rate
// would otherwise give a negative count.
int GameWindow::TilesPerFrame(int tilesAndStacks, float createCellDuration, int targetFrameRate) {
    const float perFrame =
        static_cast<float>(tilesAndStacks) / (createCellDuration * static_cast<float>(targetFrameRate));
    return std::max(1, static_cast<int>(std::ceil(perFrame)));
}

// Builds the layers first and then the tiles, pausing at the end of a frame after each batch. If a
// layer or tile cannot be made, the routine stops there and the completion is not called, so the
// entry does not start.
engine::core::Routine GameWindow::CreateBlockAndCellCo(std::function<void()> onCreateCompleted,
                                                       float createCellDuration) {
    if (!levelInfo) co_return;
    for (const BlockInfo& info : levelInfo->blockInfos) {
        Ref<Block> block = blockPools.Get();
        if (!block) {
            Log::Error("GameWindow: no layer could be made; the board is not built");
            co_return;
        }
        block->Init(info);
        // A layer's place in m_Blocks serves as its number: tiles find their layer by using
        // blockId as the index, so the order of blockInfos matters.
        m_Blocks.push_back(block);
    }
    std::sort(levelInfo->cellInfos.begin(), levelInfo->cellInfos.end());
    if (createCellDuration < 0) createCellDuration = 0.2f;
    const int frameCount =
        TilesPerFrame(static_cast<int>(levelInfo->cellInfos.size() + levelInfo->multiCellInfos.size()),
                      createCellDuration, engine::core::Time::targetFrameRate());

    std::vector<CellInfo> stacked;
    // A stack is spread over the layers: its n-th tile goes to layer n, and all share the stack's
    // key. With four ids the tiles lie on layers 0 to 3, the last one on top, and the board needs
    // at least four layers.
    for (const MultiCellList& stack : levelInfo->multiCellInfos)
        for (std::size_t n = 0; n < stack.ids.size(); ++n) {
            CellInfo info;
            info.blockId = static_cast<int>(n);
            info.id = stack.ids[n];
            info.key = stack.key;
            info.isMulti = true;
            info.direction = stack.direction;
            stacked.push_back(info);
        }
    std::sort(stacked.begin(), stacked.end());

    // The records are copied: a stage load during the build replaces levelInfo.
    const std::vector<CellInfo> plain = levelInfo->cellInfos;
    // Plain tiles are made before stacked ones. AllotGold walks m_Cells in this order, so masks
    // fall on plain tiles first.
    for (const std::vector<CellInfo>* records : {&plain, static_cast<const std::vector<CellInfo>*>(&stacked)})
        for (const CellInfo& info : *records) {
            const auto layer = static_cast<std::size_t>(info.blockId);
            Ref<Cell> cell = cellPools.Get();
            if (!cell || layer >= m_Blocks.size() || !m_Blocks[layer]) {
                Log::Error("GameWindow: a tile of layer " + std::to_string(info.blockId) + " could not be made");
                co_return;
            }
            cell->Init(info, levelInfo->cellSize, *m_Blocks[layer], cellScale);
            m_Cells.push_back(cell);
            // Hidden until the entry shows it; a hidden tile also cannot be picked.
            cell->gameObject().SetActive(false);
            if (m_Cells.size() % static_cast<std::size_t>(frameCount) == 0) co_await engine::core::EndOfFrame{};
        }
    AllotGold();
    if (onCreateCompleted) onCreateCompleted();
}

void GameWindow::CreateBlockAndCell(std::function<void()> onCreateCompleted, float createCellDuration) {
    buildRoutine = StartRoutine(CreateBlockAndCellCo(std::move(onCreateCompleted), createCellDuration));
}

// Brings in the tiles of the first stage. Plain tiles fly in curves from the upper left and right,
// column by column from the middle outwards; stacked tiles rise from below. Each tile gets its
// shade and its pickable state from RefreshCellShadow when it lands.
void GameWindow::CellMoveIn() {
    const Vector2 resolution = Resolution();
    std::vector<Ref<Cell>> plain;
    std::vector<Ref<Cell>> stacked;
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        const Vector3 target = cell->TargetPosition();
        const Vector2Int size = cell->CellSize;
        const float outX = resolution.x * 0.5f + static_cast<float>(size.x);
        const float upY = resolution.y * 0.5f + static_cast<float>(size.y);
        // Start points lie half a screen plus a tile away from the target: columns at or left of
        // the middle come from the left, the others from the right, and all from above.
        const float startX = cell->Key().x <= 0 ? -outX : outX;
        cell->RectTransform().SetLocalPosition({target.x + startX, target.y + upY, target.z});
        (cell->IsMulti() ? stacked : plain).push_back(cell);
    }
    // Packs distance from the middle, layer and row into one sort number: key (-2, 3) on layer 1
    // gives 20103. The parts stay separate while there are fewer than 100 layers and the rows span
    // less than 100.
    auto plainOrder = [](const Ref<Cell>& cell) {
        return std::abs(cell->Key().x) * 10000 + cell->BlockId() * 100 + cell->Key().y;
    };
    std::stable_sort(plain.begin(), plain.end(),
                     [&](const Ref<Cell>& a, const Ref<Cell>& b) { return plainOrder(a) < plainOrder(b); });
    auto stackOrder = [](const Ref<Cell>& cell) {
        return cell->Key().x * 10000 + cell->BlockId() * 100 + cell->Key().y;
    };
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&](const Ref<Cell>& a, const Ref<Cell>& b) { return stackOrder(a) < stackOrder(b); });

    if (!plain.empty()) PlaySound(BoardEntrySound);
    int group = -1;
    int groupColumn = -1;
    for (const Ref<Cell>& cell : plain) {
        const Vector2Int key = cell->Key();
        // Columns at the same distance left and right form one group, and each group starts 0.1
        // seconds after the one before. Distances 0, 1 and 3 wait 0, 0.1 and 0.2 seconds, so an
        // empty column costs no time.
        if (group < 0 || std::abs(key.x) != groupColumn) {
            ++group;
            groupColumn = std::abs(key.x);
        }
        const float angle = key.x >= 0 ? 90.0f : -90.0f;
        engine::core::RectTransform& rect = cell->RectTransform();
        rect.SetLocalEulerAngles({0, 0, angle});
        cell->gameObject().SetActive(true);
        const Vector3 target = cell->TargetPosition();
        // The control point is at the side edge, level with the target, so the path bends inwards.
        // The tile starts turned by angle and rotates by -angle over the same 0.8 seconds, which
        // leaves it upright.
        const Vector3 control{key.x >= 1 ? resolution.x * 0.5f : -resolution.x * 0.5f, target.y, 0};
        std::vector<Vector3> points = BezierMath::BezierPath(rect.localPosition(), control, target);
        // The callback holds its own reference and checks it, because the tile may be gone by the
        // time the flight ends.
        Ref<Cell> landing = cell;
        engine::tween::MakeSequence()
            .AppendInterval(static_cast<float>(group) * 0.1f)
            .Append(TransformTweens::LocalPathTo(rect, std::move(points), 0.8f).SetEase(Ease::OutQuart))
            .Join(TransformTweens::LocalRotateBy(rect, -angle, 0.8f).SetEase(Ease::OutQuart))
            .AppendCallback([this, landing] {
                if (landing) RefreshCellShadow(*landing);
            });
    }

    bool anyStack = false;
    // Neighbours in the sorted list with the same key form a run. Within it each tile starts 0.02
    // seconds after the one before, so the delays are 0.4, 0.42, 0.44 and so on; only the last
    // tile of the run turns its icon up.
    for (std::size_t begin = 0; begin < stacked.size();) {
        std::size_t end = begin;
        while (end < stacked.size() && stacked[end]->Key() == stacked[begin]->Key()) ++end;
        anyStack = true;
        for (std::size_t i = begin; i < end; ++i) {
            Ref<Cell> cell = stacked[i];
            engine::core::RectTransform& rect = cell->RectTransform();
            const Vector3 target = cell->TargetPosition();
            cell->gameObject().SetActive(true);
            rect.SetLocalPosition({target.x, -resolution.y, 0});
            cell->RefreshIconVisible(false);
            auto sequence = engine::tween::MakeSequence();
            sequence.AppendInterval(0.4f + 0.02f * static_cast<float>(i - begin))
                .Append(TransformTweens::LocalMoveTo(rect, target, 0.8f).SetEase(Ease::OutQuint));
            if (i + 1 == end) {
                // The top tile of the run flips to show its kind.
                sequence.Append(TransformTweens::ScaleXTo(rect, 0, scaleXDuration01))
                    .AppendCallback([cell] {
                        if (cell) cell->RefreshIconVisible(true);
                    })
                    .Append(TransformTweens::ScaleXTo(rect, 1, scaleXDuration02));
            }
            sequence.AppendCallback([this, cell] {
                if (cell) RefreshCellShadow(*cell);
            });
        }
        begin = end;
    }
    // One sound serves all the runs, delayed by the same 0.4 seconds as their first tiles.
    if (anyStack) {
        auto sound = engine::tween::MakeSequence();
        sound.AppendInterval(0.4f).AppendCallback([this] { PlaySound(StackEntrySound); });
        sound.SetTarget(*this);
    }
}

// The tiles are set at their final places inside the layers straight away, and the layers carry
// them in from one screen width to the right. As the positions within the board do not change,
// shade and picking can be worked out at once.
void GameWindow::BlockMoveIn() {
    const Vector2 resolution = Resolution();
    for (const Ref<Block>& block : m_Blocks) {
        if (!block || !block->rtf) continue;
        block->rtf->SetLocalPosition({resolution.x, 0, 0});
        TransformTweens::LocalMoveXTo(*block->rtf, 0, 1);
    }
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        cell->RectTransform().SetLocalPosition(cell->TargetPosition());
        cell->gameObject().SetActive(true);
        cell->RefreshSquare();
    }
    RefreshAllShadow();
}

// Looks only at the layers above the tile's own, relying on a layer's index in m_Blocks being its
// number. The lower limit of 0 stops a negative layer from turning into a huge index in the cast.
bool GameWindow::IsCoveredByOtherBlock(const Cell& cell) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(cell.BlockId() + 1, 0)); i < m_Blocks.size(); ++i)
        if (m_Blocks[i] && m_Blocks[i]->IsCovered(cell.Key())) return true;
    return false;
}

// Shade and picking go together: a covered tile is dark and cannot be picked.
void GameWindow::RefreshCellShadow(Cell& cell) {
    const bool covered = IsCoveredByOtherBlock(cell);
    cell.SetShadeVisible(covered);
    cell.SetInteractable(!covered);
}

void GameWindow::RefreshBlockShadow(Block& block) {
    // Nothing can lie above the top layer, so its tiles skip the search for a cover.
    const bool top = block.Id() == static_cast<int>(m_Blocks.size()) - 1;
    for (Cell* cell : block.Cells()) {
        if (top) {
            cell->SetShadeVisible(false);
            cell->SetInteractable(true);
        } else {
            RefreshCellShadow(*cell);
        }
    }
}

void GameWindow::RefreshAllShadow() {
    for (const Ref<Block>& block : m_Blocks)
        if (block) RefreshBlockShadow(*block);
}

void GameWindow::RefreshAllCell() {
    for (const Ref<Cell>& cell : m_Cells)
        if (cell) cell->RefreshSquare();
}

engine::core::Routine GameWindow::RandomAllCellIdsCo() {
    // Kind and mask count travel as one pair, so shuffling changes where the tiles of a kind lie
    // but not how many there are. One maskId is enough, since AllotGold gives every masked tile
    // the same one. Both loops skip empty references in the same way, which keeps i in step with
    // the tiles.
    int maskId = 0;
    std::vector<DoubleInt> pairs;
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        pairs.emplace_back(cell->Id(), cell->MaskCount());
        if (cell->MaskCount() != 0) maskId = cell->maskId;
    }
    Extensions::Shuffle(pairs);
    // Every tile in this frame: a pick between two tiles would break the kinds' threes.
    std::size_t i = 0;
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        cell->ResetId(pairs[i].i1, pairs[i].i2, maskId);
        ++i;
    }
    co_return;
}

void GameWindow::RandomAllCellIds() { StartRoutine(RandomAllCellIdsCo()); }

// Gives null when the template is missing or lacks the component, and in the latter case destroys
// the useless instance. This is why tiles, layers and effects taken from the pools are checked
// before use.
template <class T>
T* GameWindow::MakeFromTemplate(const std::string& path, engine::core::RectTransform* parent, const char* what) {
    auto made = engine::core::Templates::Instantiate(path, parent);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (!component) {
        if (made) engine::core::Object::Destroy(made);
        Log::Error("GameWindow: template '" + path + "' gives no " + what);
    }
    return component;
}

Block* GameWindow::CreateBlock() { return MakeFromTemplate<Block>(prefabBlock, rtfBlockContent.Get(), "layer"); }

Cell* GameWindow::CreateCell() { return MakeFromTemplate<Cell>(prefabCell, rtfBlockContent.Get(), "tile"); }

CellExplode* GameWindow::CreateCellExplode() {
    return MakeFromTemplate<CellExplode>(prefabCellExplode, rtfCellEffect.Get(), "burst");
}

// ---- Props and the daily clock ----

namespace {

constexpr int ClickSound = 4;
constexpr int RefreshSound = 10;
constexpr int UndoProp = 1;
constexpr int PlaceProp = 2;
constexpr int RefreshProp = 3;
constexpr int RemindProp = 4;
// Coins charged when no owned prop is used.
constexpr int UndoPrice = 20;
constexpr int PlacePrice = 60;
constexpr int RefreshPrice = 10;
constexpr int RemindPrice = 60;
// Also the most tiles one Place can move. AddPlaceIndex wraps after three indexes, -1 to 1, and
// must agree with it.
constexpr int PlaceRowColumns = 3;
constexpr int PlaceRowBelowBoard = 3;
constexpr float RotateStepSeconds = 0.5f;

bool SameKind(const Ref<Cell>& a, const Ref<Cell>& b) { return a && b && a->Id() == b->Id(); }

template <class List>
void RemoveTile(List& list, const Cell& cell) {
    list.remove_if([&cell](const Ref<Cell>& held) { return held.Get() == &cell; });
}

bool Holds(const std::vector<Ref<Cell>>& list, const Cell& cell) {
    return std::any_of(list.begin(), list.end(), [&cell](const Ref<Cell>& held) { return held.Get() == &cell; });
}

}  // namespace

// Without player data the event is sent with level 0.
void GameWindow::TraceLevelEvent(std::string_view eventName) const {
    const PlayerDataManager* players = Players();
    const int level = players ? players->accountInfo.CurLevel() : 0;
    AnalysisController::TraceEvent(eventName, EventParams{{"level", level}});
}

// Uses up an owned prop first, if allowed, and falls back to coins. With none owned and 15 coins,
// an undo at 20 opens the shop and returns Short; with 25 coins it leaves 5. Payment is taken
// before the effect, so callers must make sure beforehand that there is something to do, and
// refresh the counts afterwards.
GameWindow::Payment GameWindow::PayProp(int propId, int price, std::string_view purchaseEvent, bool ownedAllowed) {
    PlayerDataManager* players = Players();
    if (!players) return Payment::Short;
    if (ownedAllowed && players->propInfo.GetPropNum(propId) >= 1) {
        players->propInfo.OnUseProp(propId);
        return Payment::Owned;
    }
    if (players->coinInfo.CoinsNum() < price) {
        TraceLevelEvent(AnalysisEventNames::QimNopropsInpur);
        HomeScreens::Open(Name, HomeScreens::Shop);
        return Payment::Short;
    }
    TraceLevelEvent(purchaseEvent);
    players->coinInfo.CostCoins(price);
    return Payment::Coins;
}

void GameWindow::OnClickUndo() {
    PlaySound(ClickSound);
    TraceLevelEvent(AnalysisEventNames::ClickPropsUndo);
    // With no pick to take back, nothing is charged.
    if (moveCells.empty()) return;
    if (PayProp(UndoProp, UndoPrice, AnalysisEventNames::QimPurchaseUndo, true) == Payment::Short) return;
    RefreshPropCount();
    Undo();
}

void GameWindow::OnClickPlace() {
    TraceLevelEvent(AnalysisEventNames::ClickPropsPlace);
    PlaySound(ClickSound);
    if (resultCells.empty()) return;
    if (PayProp(PlaceProp, PlacePrice, AnalysisEventNames::QimPurchasePlace, true) == Payment::Short) return;
    RefreshPropCount();
    Place();
}

void GameWindow::OnClickRefresh() {
    // A spin lasts two steps of 0.5 seconds; a second one must not start while the first is still
    // moving the tiles.
    if (isRefreshingCell) return;
    PlaySound(ClickSound);
    TraceLevelEvent(AnalysisEventNames::ClickPropsReset);
    // Spinning an empty board would charge for nothing.
    if (m_Cells.empty()) return;
    if (PayProp(RefreshProp, RefreshPrice, AnalysisEventNames::QimPurchaseReset, true) == Payment::Short) return;
    RefreshPropCount();
    rotateRoutine = StartRoutine(PlayRotate());
}

void GameWindow::OnClickRemind() {
    if (isRefreshingCell) return;
    PlaySound(ClickSound);
    TraceLevelEvent(AnalysisEventNames::ClickPropsHint);
    if (!CanRemind() || !CanRemove()) return;
    // Chosen before paying: a hint with nothing to send charges nothing.
    std::vector<Ref<Cell>> cells = FindRemind();
    if (cells.empty()) return;
    // While an earlier hint paid with a prop is still flying, ownedAllowed is false and a further
    // hint costs coins even if props are owned. The flag is cleared when the last tile of a hint
    // lands or leaves the tray.
    const Payment paid = PayProp(RemindProp, RemindPrice, AnalysisEventNames::QimPurchaseHint, !isRemindingCellMoving);
    if (paid == Payment::Short) return;
    if (paid == Payment::Owned) isRemindingCellMoving = true;
    RefreshPropCount();
    RemindCells(std::move(cells));
}

// Removes the tile from the tray and from both side lists at once, so that neither Undo nor a
// later layout finds it there.
void GameWindow::TakeOutOfTray(Cell& cell) {
    RemoveTile(resultCells, cell);
    RemoveTile(moveCells, cell);
    RemoveTile(moveToResultCells, cell);
    // It will not land now; what its landing would have done (the hint's flag) is done here.
    if (cell.OnMoveToResultEndAction) {
        // Moved out and cleared before the call, so the action runs once even if it leads back
        // here.
        std::function<void()> action = std::move(cell.OnMoveToResultEndAction);
        cell.OnMoveToResultEndAction = nullptr;
        action();
    }
    // A tile picked but not yet fully grown would otherwise still ask for a tray layout.
    cell.OnScaleToMaxAction = nullptr;
}

// Takes back the latest pick still in the tray. Tiles that vanished in a three or were placed have
// left moveCells, so they cannot be undone. The layer is checked before anything changes, so an
// error leaves the lists as they were.
void GameWindow::Undo() {
    if (moveCells.empty()) return;
    Ref<Cell> cell = moveCells.back();
    if (!cell) {
        moveCells.pop_back();
        return;
    }
    const int layer = cell->BlockId();
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_Blocks.size() || !m_Blocks[static_cast<std::size_t>(layer)]) {
        Log::Error("GameWindow: the tile to undo belongs to layer " + std::to_string(layer) + ", which is not on the board");
        return;
    }
    TakeOutOfTray(*cell);
    m_Cells.push_back(cell);
    // Place gives a slot the key x of 2 * index, so -2, 0 and 2 turn back into indexes -1, 0 and
    // 1. The list is sorted again because CalculatePlaceCellInfos depends on its order.
    if (cell->IsPlaceCell) {
        // Its slot was freed when it was picked; it is taken again, or a later place would share its key.
        m_PlaceCellInfos.emplace_back(layer, cell->Key().x / 2, cell);
        std::stable_sort(m_PlaceCellInfos.begin(), m_PlaceCellInfos.end(), [](const auto& a, const auto& b) {
            return IsSmall(a.blockId, a.index, b);
        });
    }
    cell->MoveToBlock(*m_Blocks[static_cast<std::size_t>(layer)], [this](Cell&) {
        AdjustResultPosition();
        RefreshAllShadow();
        RefreshAllCell();
    });
    // A flight cut short leaves the tile enlarged.
    cell->RectTransform().SetLocalScale(Vector3::One());
}

// Steps through the slots in order: (0, -1), (0, 0), (0, 1), then (1, -1) on the next layer.
void GameWindow::AddPlaceIndex(int& block, int& index) {
    ++index;
    if (index > 1) {
        index = -1;
        ++block;
    }
}

// Compares the layer first and the index second, the order in which m_PlaceCellInfos is kept.
bool GameWindow::IsSmall(int block, int index, const PlaceCellInfo& placeCellInfo) {
    return block < placeCellInfo.blockId || (block == placeCellInfo.blockId && index < placeCellInfo.index);
}

// Finds the first free slots, at most three and no more than the tray has tiles. It walks the
// occupied slots, which must be sorted, and collects the gaps between them before going on behind
// the last. With (0, 0) occupied and three wanted it returns (0, -1), (0, 1) and (1, -1).
std::vector<PlaceCellInfo> GameWindow::CalculatePlaceCellInfos() const {
    std::vector<PlaceCellInfo> slots;
    const std::size_t wanted = std::min<std::size_t>(PlaceRowColumns, resultCells.size());
    if (wanted == 0) return slots;
    int block = 0;
    int index = -1;
    for (const PlaceCellInfo& occupied : m_PlaceCellInfos) {
        while (IsSmall(block, index, occupied)) {
            slots.emplace_back(block, index, Ref<Cell>());
            if (slots.size() >= wanted) return slots;
            AddPlaceIndex(block, index);
        }
        AddPlaceIndex(block, index);
    }
    while (slots.size() < wanted) {
        slots.emplace_back(block, index, Ref<Cell>());
        AddPlaceIndex(block, index);
    }
    return slots;
}

// Moves up to three tiles from the front of the tray to the free slots below the board. Slots on a
// higher layer reuse the same keys, so a second row lies on top of the first.
void GameWindow::Place() {
    if (!levelInfo) return;
    std::vector<PlaceCellInfo> slots = CalculatePlaceCellInfos();
    auto tile = resultCells.begin();
    // There are never more slots than tray tiles, so the iterator stays in range. The references
    // are copied first because TakeOutOfTray shortens resultCells in the loop below.
    for (PlaceCellInfo& slot : slots) slot.cell = *tile++;
    m_PlaceCellInfos.insert(m_PlaceCellInfos.end(), slots.begin(), slots.end());
    std::stable_sort(m_PlaceCellInfos.begin(), m_PlaceCellInfos.end(),
                     [](const auto& a, const auto& b) { return IsSmall(a.blockId, a.index, b); });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PlaceCellInfo& slot = slots[i];
        Ref<Cell> cell = slot.cell;
        if (!cell) continue;
        // The slot may be on a layer the board does not have yet. Layers are added until it
        // exists, each with its index as id, which RefreshBlockShadow compares with the number of
        // layers.
        while (m_Blocks.size() <= static_cast<std::size_t>(slot.blockId)) {
            Ref<Block> block = blockPools.Get();
            if (!block) {
                Log::Error("GameWindow: no layer could be made for the place row");
                return;
            }
            BlockInfo info;
            info.id = static_cast<int>(m_Blocks.size());
            block->Init(info);
            m_Blocks.push_back(block);
        }
        // With 8 rows, slot index 1 gets the key (2, -11). Undo divides x by 2 to find the slot
        // again, so both must change together.
        cell->SetAsReplace({2 * slot.index, -levelInfo->rowCount - PlaceRowBelowBoard}, slot.blockId);
        m_Cells.push_back(cell);
        TakeOutOfTray(*cell);
        // Each tile starts placeInterval later than the one before.
        cell->MoveToPlace(placeInterval * static_cast<float>(i), *m_Blocks[static_cast<std::size_t>(slot.blockId)],
                          [this](Cell&) {
                              AdjustResultPosition();
                              RefreshAllShadow();
                          });
    }
}

// Goes on after a loss without charging anything: three tiles at most leave the tray, and the
// daily clock and the banner stopped by GameFailed come back.
void GameWindow::RetryPlace() {
    Place();
    TryResumeDailyTimeCo();
    AdController::ShowBannerAd();
}

// Each layer above is asked on its own, so two layers that each cover a part of the tile do not
// add up to a full cover. The start index is guarded as in IsCoveredByOtherBlock.
bool GameWindow::IsFullCoveredByOtherBlock(const Cell& cell) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(cell.BlockId() + 1, 0)); i < m_Blocks.size(); ++i)
        if (m_Blocks[i] && m_Blocks[i]->IsFullCovered(cell.Key())) return true;
    return false;
}

// Splits the board in two. A tile that is only partly covered goes with the uncovered ones, so it
// takes part in the spin although it cannot be picked.
void GameWindow::ClassifyCells(std::vector<Ref<Cell>>& fullCoveredCells, std::vector<Ref<Cell>>& unCoveredCells) const {
    fullCoveredCells.clear();
    unCoveredCells.clear();
    for (const Ref<Cell>& cell : m_Cells) {
        if (!cell) continue;
        (IsFullCoveredByOtherBlock(*cell) ? fullCoveredCells : unCoveredCells).push_back(cell);
    }
}

// Spins and shuffles the board in two halves. First the tiles that are not fully covered scatter
// to random points within radious while the others are hidden; the kinds change at the turn, then
// the tiles return home. Picks stay possible during the waits, so the code after each wait must
// expect tiles that have left the board.
engine::core::Routine GameWindow::PlayRotate() {
    PlaySound(RefreshSound);
    isRefreshingCell = true;
    std::vector<Ref<Cell>> fullCoveredCells;
    std::vector<Ref<Cell>> unCoveredCells;
    ClassifyCells(fullCoveredCells, unCoveredCells);
    for (const Ref<Cell>& cell : fullCoveredCells) cell->gameObject().SetActive(false);
    for (const Ref<Cell>& cell : unCoveredCells) {
        cell->SetShadeVisible(false);
        const engine::core::Vector2 point = engine::core::Random::InsideUnitCircle() * radious;
        engine::core::RectTransform& rect = cell->RectTransform();
        TransformTweens::LocalMoveTo(rect, {point.x, point.y, 0}, RotateStepSeconds);
        // One full turn now and one back later, so the tile ends at the angle it started from.
        TransformTweens::LocalRotateBy(rect, 360, RotateStepSeconds);
    }
    co_await engine::core::WaitSeconds(RotateStepSeconds);

    StartRoutine(RandomAllCellIdsCo());
    // A tile picked meanwhile is in the tray: it keeps its flight and stands upright.
    auto settleDeparted = [this](const Ref<Cell>& cell) {
        if (!cell || Holds(m_Cells, *cell)) return false;
        cell->RectTransform().SetLocalEulerAngles(Vector3{});
        return true;
    };
    for (const Ref<Cell>& cell : unCoveredCells) {
        if (settleDeparted(cell)) continue;
        Block* layer = cell->GetBlock();
        engine::core::RectTransform& rect = cell->RectTransform();
        if (layer && layer->rtf) rect.SetParent(layer->rtf.Get(), true);
        TransformTweens::LocalMoveTo(rect, cell->TargetPosition(), RotateStepSeconds).SetEase(Ease::OutSine);
        TransformTweens::LocalRotateBy(rect, -360, RotateStepSeconds);
    }
    co_await engine::core::WaitSeconds(RotateStepSeconds);

    // A second check catches the tiles picked on the way back.
    for (const Ref<Cell>& cell : unCoveredCells) settleDeparted(cell);
    for (const Ref<Cell>& cell : fullCoveredCells) {
        // A tile that left the board meanwhile may be back in its pool, which keeps it off.
        const bool inPlay = cell && (Holds(m_Cells, *cell) ||
                                     std::any_of(resultCells.begin(), resultCells.end(),
                                                 [&cell](const Ref<Cell>& held) { return held == cell; }));
        if (inPlay) cell->gameObject().SetActive(true);
    }
    // The shade was taken off the scattered tiles for the spin, so it is worked out afresh here.
    RefreshAllShadow();
    isRefreshingCell = false;
}

// Tells whether a hint can complete a three within the seven tray places. sum counts the tiles
// outside complete threes, and need is the fewest missing for any kind. Counts of 2, 2, 1, 1 give
// 6 + 1 = 7, which fits; six different kinds give 6 + 2 = 8, which does not.
bool GameWindow::CanRemind() const {
    if (m_Cells.empty()) return false;
    if (resultCells.empty()) return true;
    std::map<int, int> counts;
    for (const Ref<Cell>& cell : resultCells)
        if (cell) ++counts[cell->Id()];
    int sum = 0;
    int need = 3;
    for (const auto& [kind, count] : counts) {
        const int rest = count % 3;
        sum += rest;
        need = std::min(need, 3 - rest);
    }
    return sum + need < 8;
}

// With six tiles only one place is left, so a hint needs a pair that a single tile completes.
bool GameWindow::CanRemove() const {
    if (resultCells.size() == 7) return false;
    if (resultCells.size() != 6) return true;
    for (auto a = resultCells.begin(); a != resultCells.end(); ++a)
        for (auto b = std::next(a); b != resultCells.end(); ++b)
            if (SameKind(*a, *b)) return true;
    return false;
}

// Chooses the tiles for a hint without changing anything. An empty tray gets a whole three, a tray
// of six the one tile that completes its first pair, and otherwise the kind of the front tile is
// completed. The result may be short or empty if the board holds too few tiles of the kind.
std::vector<Ref<Cell>> GameWindow::FindRemind() const {
    // Searches the whole board, so a hint may also pull out tiles that are covered.
    auto boardOfKind = [this](int kind, const Cell* except) {
        std::vector<Ref<Cell>> found;
        for (const Ref<Cell>& cell : m_Cells)
            if (cell && cell.Get() != except && cell->Id() == kind) found.push_back(cell);
        Extensions::Shuffle(found);
        return found;
    };
    auto firstOf = [](std::vector<Ref<Cell>> cells, std::size_t count) {
        cells.resize(std::min(count, cells.size()));
        return cells;
    };
    if (resultCells.empty()) {
        std::vector<Ref<Cell>> pickable;
        for (const Ref<Cell>& cell : m_Cells)
            if (cell && cell->Interactable()) pickable.push_back(cell);
        if (pickable.empty()) return {};
        Extensions::Shuffle(pickable);
        std::vector<std::pair<int, std::vector<Ref<Cell>>>> groups;
        for (const Ref<Cell>& cell : pickable) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&cell](const auto& entry) { return entry.first == cell->Id(); });
            if (group == groups.end()) {
                groups.push_back({cell->Id(), {cell}});
            } else {
                group->second.push_back(cell);
            }
        }
        // Three tiles of a kind that can all be picked now are preferred. Only if no kind has them
        // is one pickable tile joined by two others of its kind from anywhere on the board.
        for (const auto& [kind, cells] : groups)
            if (cells.size() >= 3) return firstOf(cells, 3);
        const Ref<Cell> first = pickable.front();
        std::vector<Ref<Cell>> chosen = firstOf(boardOfKind(first->Id(), first.Get()), 2);
        chosen.push_back(first);
        return chosen;
    }
    if (resultCells.size() == 6) {
        for (auto a = resultCells.begin(); a != resultCells.end(); ++a)
            for (auto b = std::next(a); b != resultCells.end(); ++b)
                if (SameKind(*a, *b)) return firstOf(boardOfKind((*a)->Id(), nullptr), 1);
        engine::framework::FrameworkLog::Error("Could not find correct cell");
        return {};
    }
    const Ref<Cell>& head = resultCells.front();
    if (!head) return {};
    // The head counts itself, so one tile of its kind in the tray asks for two more. Three or more
    // can be there while a three is still landing; then nothing is sent.
    const auto inTray = std::count_if(resultCells.begin(), resultCells.end(),
                                      [&head](const Ref<Cell>& cell) { return SameKind(cell, head); });
    const long need = 3 - static_cast<long>(inTray);
    if (need <= 0) return {};
    return firstOf(boardOfKind(head->Id(), nullptr), static_cast<std::size_t>(need));
}

// Sends a hint without payment or a check for room; PassLevelCo relies on this.
void GameWindow::Remind() { RemindCells(FindRemind()); }

// Sends the tiles from the lowest local position to the highest, and lays out the tray after each
// one so that it sets off.
void GameWindow::RemindCells(std::vector<Ref<Cell>> cells) {
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const Ref<Cell>& cell) { return !cell; }), cells.end());
    if (cells.empty()) return;
    std::stable_sort(cells.begin(), cells.end(), [](const Ref<Cell>& a, const Ref<Cell>& b) {
        return a->RectTransform().localPosition().y < b->RectTransform().localPosition().y;
    });
    Ref<GameWindow> self(this);
    // Set on the tile sent last, and before it is sent. The action runs whether the tile lands,
    // vanishes in a three or is taken out of the tray, so the flag does not stay set.
    cells.back()->OnMoveToResultEndAction = [self] {
        if (self) self->isRemindingCellMoving = false;
    };
    for (const Ref<Cell>& cell : cells) {
        if (!cell) continue;
        PutIntoResult(*cell);
        AdjustResultPosition();
    }
}

void GameWindow::StopProps() {
    if (rotateRoutine) StopRoutine(rotateRoutine);
    rotateRoutine = {};
    // The stopped spin can no longer clear its flag, and a flag left set would block the refresh
    // and hint buttons on the next board.
    isRefreshingCell = false;
    isRemindingCellMoving = false;
}

// ---- Taps, tray, win and loss, the frame ----

namespace {

constexpr int FrameClickSound = 4;
constexpr int TripleSound = 8;

bool SameTile(const Ref<Cell>& held, const Cell& cell) { return held.Get() == &cell; }

}  // namespace

// Tells whether the finger is on a toolkit object, in which case the press must not reach the
// tiles beneath.
bool GameWindow::TouchOnToolkit() {
    engine::toolkit::Root* root = engine::toolkit::Root::Current();
    return root && root->IsPointerOverObject();
}

void GameWindow::Start() {
    // Tiles carry no touch targets: one transparent target over the whole window takes the finger.
    if (!gameObject().GetComponent<engine::ugui::Image>()) {
        auto& target = gameObject().AddComponent<engine::ugui::Image>();
        target.SetColor({0, 0, 0, 0});
        target.SetRaycastTarget(true);
    }
    const std::pair<const Ref<engine::ugui::Button>&, void (GameWindow::*)()> buttons[] = {
        {btnUndo, &GameWindow::OnClickUndo},         {btnPlace, &GameWindow::OnClickPlace},
        {btnRefresh, &GameWindow::OnClickRefresh},   {btnRemind, &GameWindow::OnClickRemind},
        {btnBack, &GameWindow::OnClickBack},         {btnAddCoin, &GameWindow::OnClickAddCoin},
        {btnSetting, &GameWindow::OnClickSetting},   {btnPassLevel, &GameWindow::OnClickPassLevel}};
    // The listeners hold a checked reference and not this, so a click after the window is gone
    // does nothing.
    Ref<GameWindow> self(this);
    for (const auto& [button, handler] : buttons) {
        ButtonExtension::AddListener(button.Get(), [self, handler] {
            if (self) (self.Get()->*handler)();
        });
    }
    // Wired like the other buttons, but switched off from the start.
    if (btnPassLevel) btnPassLevel->gameObject().SetActive(false);
}

void GameWindow::Update() {
    UIBaseWindow::Update();
    if (!txtCoin) return;
    // Read every frame, so coins spent or gained anywhere show without an event.
    if (PlayerDataManager* players = Players()) txtCoin->SetText(std::to_string(players->coinInfo.CoinsNum()));
}

// Pressing only marks a tile as held in curCell; the pick is made on release. A press on another
// tile lets go of the first, and a press on empty space holds nothing. Presses are ignored while
// the tray has more than MaxUnmatched unmatched tiles.
void GameWindow::OnPointerDown(engine::ugui::PointerEventData& eventData) {
    if (TouchOnToolkit() || UnRemoveResultCount() > MaxUnmatched) return;
    Ref<Cell> cell;
    if (FindInteractableCell(eventData.position, cell)) {
        if (cell == curCell) return;
        if (curCell) curCell->OnPointerExit();
        curCell = cell;
        if (rtfCurCellContent) cell->OnPointerEnter(*rtfCurCellContent);
        return;
    }
    if (curCell) curCell->OnPointerExit();
    curCell.Reset();
}

void GameWindow::OnPointerUp(engine::ugui::PointerEventData& eventData) {
    if (TouchOnToolkit()) return;
    Ref<Cell> under;
    const bool overHeld = FindInteractableCell(eventData.position, under) && under == curCell;
    // The release counts if the finger is over the held tile or has only just left it.
    if (curCell && (overHeld || curCell->IsJustLeaveFinger())) {
        Ref<Cell> cell = curCell;
        cell->OnPointerSelect();
        // Checked again because the tray can have changed between press and release.
        if (UnRemoveResultCount() > MaxUnmatched) return;
        PutIntoResult(*cell);
        // The flight waits until the tile has grown to full size: if it is not there yet, the
        // layout is left to OnScaleToMaxAction.
        if (cell->IsScaleToMax()) {
            AdjustResultPosition();
        } else {
            Ref<GameWindow> self(this);
            cell->OnScaleToMaxAction = [self] {
                if (self) self->AdjustResultPosition();
            };
        }
        return;
    }
    if (curCell) curCell->OnPointerExit();
    curCell.Reset();
}

void GameWindow::OnBeginDrag(engine::ugui::PointerEventData&) {}

void GameWindow::OnDrag(engine::ugui::PointerEventData&) {}

// Searches from the top layer down, so of two overlapping tiles the upper one is found. The output
// is emptied first, so it holds no old tile when the function returns false.
bool GameWindow::FindInteractableCell(Vector2 screenPoint, Ref<Cell>& cell) const {
    cell.Reset();
    const engine::ugui::Camera* camera = UIFrameWork::UIManager::Instance().UICamera();
    for (auto layer = m_Blocks.rbegin(); layer != m_Blocks.rend(); ++layer) {
        if (!*layer) continue;
        for (Cell* candidate : (*layer)->Cells()) {
            // Tiles switched off by a refresh, or not yet shown by the build, cannot be touched.
            if (!candidate || !candidate->Interactable() || !candidate->gameObject().activeInHierarchy() ||
                !candidate->rtf)
                continue;
            // The test runs in the tile's own coordinates, half a tile each way from the centre:
            // with a CellSize of 100, offsets up to 50 are a hit.
            Vector2 local;
            if (!engine::ugui::RectUtility::ScreenToLocal(*candidate->rtf, screenPoint, camera, local)) continue;
            // The visible square, so a board below scale 1 picks what the player sees.
            const Vector2 centre = candidate->rtf->rect().Center();
            if (std::abs(local.x - centre.x) > static_cast<float>(candidate->CellSize.x) * 0.5f ||
                std::abs(local.y - centre.y) > static_cast<float>(candidate->CellSize.y) * 0.5f)
                continue;
            cell = Ref<Cell>(*candidate);
            return true;
        }
    }
    return false;
}

// Counts the tiles that are not part of a three. A, A, A, B, C, C gives 0 + 1 + 2 = 3, so a three
// still waiting to vanish does not block further picks.
int GameWindow::UnRemoveResultCount() const {
    std::map<int, int> counts;
    for (const Ref<Cell>& cell : resultCells)
        if (cell) ++counts[cell->Id()];
    int unmatched = 0;
    for (const auto& [kind, count] : counts) unmatched += count % 3;
    return unmatched;
}

// The count rises even if the pool gives no effect; without a gold target the effect ends where it
// began.
void GameWindow::CollectGold(Cell& cell) {
    if (Ref<GoldEffect> effect = goldEffectPools.Get()) {
        const Vector3 target = trGoldTarget ? trGoldTarget->position() : cell.RectTransform().position();
        Ref<GameWindow> self(this);
        effect->MoveTo(cell.RectTransform().position(), target, [self, effect] {
            if (self && effect) self->goldEffectPools.Release(effect);
        });
    }
    TraceLevelEvent(AnalysisEventNames::ClickComGoldcube);
    ++curCollectGold;
    RefreshGold();
}

// Takes a tile from the board into the tray but does not send it to its place; the caller must
// follow with AdjustResultPosition, which starts the movement.
void GameWindow::PutIntoResult(Cell& cell) {
    if (!cell.rtf) return;
    if (cell.IsPlaceCell) {
        auto slot = std::find_if(m_PlaceCellInfos.begin(), m_PlaceCellInfos.end(),
                                 [&cell](const PlaceCellInfo& info) { return SameTile(info.cell, cell); });
        if (slot != m_PlaceCellInfos.end()) m_PlaceCellInfos.erase(slot);
    }
    if (cell.MaskCount() > 0) CollectGold(cell);
    // Masks are reduced while the picked tile is still in its layer, so a tile uncovered by this
    // very pick keeps its mask count this time. The copy keeps the loop valid even if m_Cells
    // changes.
    const std::vector<Ref<Cell>> board = m_Cells;
    for (const Ref<Cell>& each : board)
        if (each && each->MaskCount() > 0 && !IsCoveredByOtherBlock(*each)) each->SubMask();
    cell.SetMaskCount(0);
    cell.RemoveFromBlock();
    std::erase_if(m_Cells, [&cell](const Ref<Cell>& held) { return SameTile(held, cell); });
    cell.SetShadeVisible(false);
    cell.SetInteractable(false);
    if (rtfResultContent) cell.RectTransform().SetParent(rtfResultContent.Get(), true);
    RefreshAllShadow();

    Ref<Cell> sent(cell);
    // Searches from the back for the last tile of the same kind and inserts behind it, or else at
    // the end. Tray A, B, B, C plus B becomes A, B, B, B, C. OnMoveToResultEnd relies on equal
    // kinds lying side by side.
    auto behind = resultCells.end();
    for (auto node = resultCells.end(); node != resultCells.begin();) {
        --node;
        if (*node && (*node)->Id() == cell.Id()) {
            behind = std::next(node);
            break;
        }
    }
    resultCells.insert(behind, sent);
    moveCells.push_back(sent);
    moveToResultCells.push_back(sent);
}

// Centres seven places around slot 3. With width 100 and cellScale 0.8, slot 0 is at -240, slot 1
// at -160, slot 3 at 0 and slot 6 at 240.
float GameWindow::CalculateResultX(int index) const {
    const auto width = static_cast<float>(levelInfo ? levelInfo->cellSize.x : OperatePosition::CellSize.x);
    return cellScale * (-3 * width) + cellScale * width * static_cast<float>(index);
}

// Sends each tray tile to the place its order gives it. Tiles still in moveToResultCells fly in
// from the board, the others only shift, and both get the same landing callback.
void GameWindow::AdjustResultPosition() {
    // A copy, because a landing can remove tiles from resultCells while the loop runs.
    const std::list<Ref<Cell>> tray = resultCells;
    Ref<GameWindow> self(this);
    auto landed = [self](Cell& cell) {
        if (self) self->OnMoveToResultEnd(cell);
    };
    int index = 0;
    for (const Ref<Cell>& cell : tray) {
        const int slot = index++;
        if (!cell || !cell->rtf) continue;
        cell->RectTransform().SetAsLastSibling();
        const Vector3 target{std::trunc(CalculateResultX(slot)), 0, 0};
        const bool flying = std::any_of(moveToResultCells.begin(), moveToResultCells.end(),
                                        [&cell](const Ref<Cell>& held) { return held == cell; });
        if (flying)
            cell->MoveToResultContent(target, landed);
        else
            cell->AdjustResultPosition(target, landed);
    }
}

// Runs when a tile has reached its place and looks for a three that ends with it. Equal kinds lie
// side by side and a new tile goes behind them, so the rightmost one completes the three; the
// landing of the first or second does not.
void GameWindow::OnMoveToResultEnd(Cell& cell) {
    // Taken off the flying list first, so that later layouts shift the tile and do not fly it in
    // again.
    moveToResultCells.remove_if([&cell](const Ref<Cell>& held) { return SameTile(held, cell); });
    if (cell.OnMoveToResultEndAction) {
        std::function<void()> action = std::move(cell.OnMoveToResultEndAction);
        cell.OnMoveToResultEndAction = nullptr;
        action();
    }
    auto node = std::find_if(resultCells.begin(), resultCells.end(),
                             [&cell](const Ref<Cell>& held) { return SameTile(held, cell); });
    // A tile that left the tray while flying (vanished, undone, placed) lands on nothing.
    if (node == resultCells.end()) return;
    if (node != resultCells.begin() && std::prev(node) != resultCells.begin()) {
        const auto second = std::prev(node);
        const auto first = std::prev(second);
        if (*second && *first && (*second)->Id() == cell.Id() && (*first)->Id() == cell.Id()) {
            // Copied before the lists change, as removing a tile makes the iterator to it invalid.
            const Ref<Cell> group[] = {*node, *second, *first};
            RemoveOneGroup((*second)->RectTransform());
            // The tray closes up before the tiles are gone completely. With rightCellMoveCellScale
            // at 0.7 the factor is (1.1 - 0.7) / 0.8 = 0.5, so the wait is the growing time plus
            // half the shrinking time.
            const float relayout = GameConfig::cellScaleToBigTime +
                                   GameConfig::cellScaleToZeroTime * ((1.1f - GameConfig::rightCellMoveCellScale) / 0.8f);
            Ref<GameWindow> self(this);
            auto vanished = [self](Cell& gone) {
                if (self) self->OnCellVanished(gone);
            };
            for (const Ref<Cell>& tile : group) {
                resultCells.remove(tile);
                moveCells.remove(tile);
                moveToResultCells.remove(tile);
                // A tile of the triple still flying never lands: what its landing carries runs now.
                if (tile->OnMoveToResultEndAction) {
                    std::function<void()> action = std::move(tile->OnMoveToResultEndAction);
                    tile->OnMoveToResultEndAction = nullptr;
                    action();
                }
                tile->ScaleToZero(vanished);
                // Checked after each removal: the first two still leave a tile in the tray, so
                // only the third can find board and tray empty, and the win starts once.
                if (!m_Cells.empty() || !resultCells.empty())
                    InvokeLater("AdjustResultPosition", relayout);
                else
                    DelayGameSuccess();
            }
        }
    }
    JudgeFailed();
}

// The burst takes over the tile's position before the tile goes back to the pool. Without a burst
// the tile is released all the same.
void GameWindow::OnCellVanished(Cell& cell) {
    if (Ref<CellExplode> burst = cellExplodePools.Get()) {
        burst->transform().SetPosition(cell.RectTransform().position());
        Ref<GameWindow> self(this);
        burst->Play([self, burst] {
            if (self && burst) self->cellExplodePools.Release(burst);
        });
    }
    ReleaseCell(cell);
}

void GameWindow::RemoveOneGroup(engine::core::RectTransform&) { PlaySound(TripleSound); }

void GameWindow::ReleaseCell(Cell& cell) {
    if (rtfCellContent && cell.rtf) cell.RectTransform().SetParent(rtfCellContent.Get(), true);
    cellPools.Release(Ref<Cell>(cell));
}

void GameWindow::ShowPlayWindow(const std::string& name) const { UIFrameWork::UIManager::Instance().ShowWindow(name); }

void GameWindow::DelayGameSuccess() {
    // Stopped at once, so the time cannot run out during the delays before the win window.
    if (clock) clock->StopCountDown();
    StartRoutine(DelayGameSuccessCo());
}

// Goes on to the next stage if there is one: with three files, indexes 0 and 1 lead on and index 2
// ends the level. Daily runs have one stage and go straight to the win. Gold is credited and the
// day marked only after both waits, just before the window opens.
engine::core::Routine GameWindow::DelayGameSuccessCo() {
    PlayerDataManager* players = Players();
    if (!GameData::IsDaily && levelConfigInfo &&
        levelIndex < static_cast<int>(levelConfigInfo->levels.size()) - 1) {
        ++levelIndex;
        const int level = players ? players->accountInfo.CurLevel() : 0;
        ProLoadLevel(level, levelIndex, [this] { LoadLevel(); }, 0.4f);
        co_return;
    }
    co_await engine::core::WaitSeconds(WinDelayBeforeOut);
    if (gameWindowAni) gameWindowAni->SetTrigger("out");
    co_await engine::core::WaitSeconds(WinDelayAfterOut);
    // Fetched again, because the earlier pointer may be out of date after the waits.
    players = Players();
    if (players) players->mainUIChestInfo.AddTempCollectNum(curCollectGold);
    if (GameData::IsDaily && players) players->playerDailyInfo.OnFinishDay(players->playerDailyInfo.CurGameId);
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>()) sound->PauseMusic();
    ShowPlayWindow(GameData::IsDaily ? DailySuccessWindowName : SuccessWindowName);
    AdController::HideBannerAd();
}

// A loss needs seven tiles in the tray, all at rest, with more than MaxUnmatched outside a three.
// While one is moving the verdict waits, since its landing may remove a three and calls this
// again. Each kind's count drops back to 0 at three.
void GameWindow::JudgeFailed() {
    if (resultCells.size() != 7) return;
    if (std::any_of(resultCells.begin(), resultCells.end(),
                    [](const Ref<Cell>& cell) { return cell && cell->IsMoving(); }))
        return;
    std::map<int, int> counts;
    for (const Ref<Cell>& cell : resultCells) {
        if (!cell) continue;
        int& count = counts[cell->Id()];
        if (++count == 3) count -= 3;
    }
    int unmatched = 0;
    for (const auto& [kind, count] : counts) unmatched += count;
    if (unmatched > MaxUnmatched) GameFailed();
}

// Board and tray are left as they are, so RetryPlace can continue the same level.
void GameWindow::GameFailed() {
    if (clock) clock->StopCountDown();
    ShowPlayWindow(FailedWindowName);
    AdController::HideBannerAd();
}

void GameWindow::OnClickPassLevel() {
    // An earlier run is ended first, so that two never send tiles at the same time.
    StopPassLevel();
    passLevelRoutine = StartRoutine(PassLevelCo());
}

// Sends one free hint per frame until the board is empty. Clear stops it, so it does not run on
// into the next stage.
engine::core::Routine GameWindow::PassLevelCo() {
    while (!m_Cells.empty()) {
        Remind();
        co_await engine::core::EndOfFrame{};
    }
}

void GameWindow::StopPassLevel() {
    if (passLevelRoutine) StopRoutine(passLevelRoutine);
    passLevelRoutine = {};
}

void GameWindow::OnClickBack() {
    TraceLevelEvent(AnalysisEventNames::ClickGameReturn);
    PlaySound(FrameClickSound);
    ShowPlayWindow(LostStrengthWindowName);
}

void GameWindow::OnClickAddCoin() { HomeScreens::Open(Name, HomeScreens::Shop); }

void GameWindow::OnClickSetting() {
    PlaySound(FrameClickSound);
    HomeScreens::Open(Name, HomeScreens::Settings);
}

void GameWindow::AddTime() {
    // The time is added before the countdown is started again.
    GameData::dailySecond += 60;
    if (clock) clock->StartCountDown();
}

// Does nothing in normal levels, so RetryPlace can call it for both kinds of run.
void GameWindow::TryResumeDailyTimeCo() {
    if (GameData::IsDaily && clock) clock->StartCountDown();
}

GoldEffect* GameWindow::CreateGoldEffect() {
    return MakeFromTemplate<GoldEffect>(prefabGoldEffect, rtfCellEffect.Get(), "gold effect");
}
// ---- end of taps, tray, win and loss, the frame ----
