#include "play/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Extensions.h"
#include "app/ExitGameEventArg.h"
#include "app/ResourceManager.h"
#include "app/SoundComponent.h"
#include "app/UIFrameWork/UIManager.h"
#include "data/LocalizationText.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "platform/AdController.h"
#include "play/BezierMath.h"
#include "play/CellBoard.h"
#include "play/CellIdAllotment.h"
#include "play/DoubleInt.h"
#include "play/GameData.h"
#include "play/LevelFile.h"

using engine::core::Log;
using engine::core::Ref;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::tween::Ease;
using engine::tween::TransformTweens;

namespace {

const UIFrameWork::WindowClasses::Registration registerGameWindow{
    GameWindow::Name,
    [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& { return object.AddComponent<GameWindow>(); }};

constexpr int BoardEntrySound = 9;
constexpr int StackEntrySound = 15;
constexpr int DailyMusic = 1;
// The theme shown when the account's theme has no row.
constexpr int FallbackTheme = 1;

void SetVisible(const Ref<engine::core::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

template <class T>
void SetVisible(const Ref<T>& component, bool visible) {
    if (component) component->gameObject().SetActive(visible);
}

PlayerDataManager* Players() { return PlayerRecords::Manager("GameWindow"); }

std::string StageText(int level, int index, int fileNumber) {
    return "level " + std::to_string(level) + " stage " + std::to_string(index) + " (" +
           LevelFile::ResourceName(fileNumber) + ")";
}

}  // namespace

void GameWindow::OperatePosition::Clear() {
    ColumnScale = 1;
    RowScale = 1;
}

void GameWindow::OperatePosition::Calculate(float width, float height, float column, float row) {
    const auto cellX = static_cast<float>(CellSize.x);
    const auto cellY = static_cast<float>(CellSize.y);
    ColumnScale = std::min(ColumnScale, width / ((column + 1) * cellX));
    RowScale = std::min(RowScale, height / ((row + 1) * cellY + PlaceUpInterval + cellY + PlaceDownInterval +
                                            ResultUpInterval + ResultHeight + ResultDownInterval));
    CellScale = std::min(ColumnScale, RowScale);
    ResultAnchorY = CellScale * 180 * 0.5f - height * 0.5f;
    OperateAnchorY = height * 0.5f - (height - CellScale * 180 - (cellY + 70) * CellScale) * 0.5f;
    PlaceAnchorY = ResultAnchorY + (cellY + 40) * CellScale - OperateAnchorY;
}

GameWindow::GameWindow() {
    RegisterMethod("PlayMoveIn", [this] { PlayMoveIn(); });
}

GameWindow::~GameWindow() = default;

void GameWindow::Awake() {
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
    ProLoadLevel([this] { LoadLevel(); }, 0.3f);
}

void GameWindow::OnWindowHide(UIFrameWork::UIIBaseWindow& basewindow) {
    UIBaseWindow::OnWindowHide(basewindow);
    RefreshPropCount();
}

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

void GameWindow::ProLoadLevel(int level, int index, std::function<void()> onCreateCompleted,
                              float createCellDuration) {
    onCreateCompletedAction = std::move(onCreateCompleted);
    // An entry still waiting belongs to the board about to go.
    CancelInvoke("PlayMoveIn");
    Clear();
    levelIndex = index;
    const float width = rtfOperateRoot ? rtfOperateRoot->rect().width : 0;
    const float height = rtfOperateRoot ? rtfOperateRoot->rect().height : 0;
    std::string error;
    if (GameData::IsDaily) {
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
    if (!inited) {
        blockPools.Init([this] { return CreateBlock(); });
        cellPools.Init([this] { return CreateCell(); });
        cellExplodePools.Init([this] { return CreateCellExplode(); });
        InitContent();
    }
    if (rtfResultBg) rtfResultBg->SetLocalScale({cellScale, cellScale, 1});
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

void GameWindow::FireLevelEnd(bool isSuccess) {
    auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (!events) {
        Log::Error("GameWindow: no event component to end the level");
        return;
    }
    events->Fire(Ref<GameWindow>(this), ExitGameEventArg::Create(GameData::IsDaily ? 1 : 0, isSuccess));
}

void GameWindow::AutoLoadLevel() {
    ProLoadLevel([this] { LoadLevel(); }, -1);
}

void GameWindow::LoadLevel() {
    if (GameData::IsDaily) {
        if (gameWindowAni) gameWindowAni->SetTrigger("in");
        if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>())
            sound->PlayMusic(DailyMusic);
        if (levelPoints) levelPoints->Hide();
        SetVisible(txtMapLevel, false);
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

void GameWindow::PlayMoveIn() {
    if (levelIndex != 0)
        BlockMoveIn();
    else
        CellMoveIn();
}

void GameWindow::Clear() {
    curCell.Reset();
    for (const Ref<Block>& block : m_Blocks)
        if (block) blockPools.Release(block);
    m_Blocks.clear();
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
    bool loaded = false;
    for (const auto& [id, effect] : themeEffects) {
        SetVisible(effect, id == theme);
        loaded = loaded || (id == theme && effect);
    }
    if (loaded) return;
    const auto row = rows.find(theme);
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

bool GameWindow::AllotCellId() {
    if (!levelInfo) return false;
    const std::size_t spawnCount = levelInfo->spawnGroups.size();
    std::vector<int> kinds;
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

int GameWindow::TilesPerFrame(int tilesAndStacks, float createCellDuration, int targetFrameRate) {
    const float perFrame =
        static_cast<float>(tilesAndStacks) / (createCellDuration * static_cast<float>(targetFrameRate));
    return std::max(1, static_cast<int>(std::ceil(perFrame)));
}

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
        m_Blocks.push_back(block);
    }
    std::sort(levelInfo->cellInfos.begin(), levelInfo->cellInfos.end());
    if (createCellDuration < 0) createCellDuration = 0.2f;
    const int frameCount =
        TilesPerFrame(static_cast<int>(levelInfo->cellInfos.size() + levelInfo->multiCellInfos.size()),
                      createCellDuration, engine::core::Time::targetFrameRate());

    std::vector<CellInfo> stacked;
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
            cell->gameObject().SetActive(false);
            if (m_Cells.size() % static_cast<std::size_t>(frameCount) == 0) co_await engine::core::EndOfFrame{};
        }
    AllotGold();
    if (onCreateCompleted) onCreateCompleted();
}

void GameWindow::CreateBlockAndCell(std::function<void()> onCreateCompleted, float createCellDuration) {
    buildRoutine = StartRoutine(CreateBlockAndCellCo(std::move(onCreateCompleted), createCellDuration));
}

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
        const float startX = cell->Key().x <= 0 ? -outX : outX;
        cell->RectTransform().SetLocalPosition({target.x + startX, target.y + upY, target.z});
        (cell->IsMulti() ? stacked : plain).push_back(cell);
    }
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
        if (group < 0 || std::abs(key.x) != groupColumn) {
            ++group;
            groupColumn = std::abs(key.x);
        }
        const float angle = key.x >= 0 ? 90.0f : -90.0f;
        engine::core::RectTransform& rect = cell->RectTransform();
        rect.SetLocalEulerAngles({0, 0, angle});
        cell->gameObject().SetActive(true);
        const Vector3 target = cell->TargetPosition();
        const Vector3 control{key.x >= 1 ? resolution.x * 0.5f : -resolution.x * 0.5f, target.y, 0};
        std::vector<Vector3> points = BezierMath::BezierPath(rect.localPosition(), control, target);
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
    if (anyStack) {
        auto sound = engine::tween::MakeSequence();
        sound.AppendInterval(0.4f).AppendCallback([this] { PlaySound(StackEntrySound); });
        sound.SetTarget(*this);
    }
}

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

bool GameWindow::IsCoveredByOtherBlock(const Cell& cell) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(cell.BlockId() + 1, 0)); i < m_Blocks.size(); ++i)
        if (m_Blocks[i] && m_Blocks[i]->IsCovered(cell.Key())) return true;
    return false;
}

void GameWindow::RefreshCellShadow(Cell& cell) {
    const bool covered = IsCoveredByOtherBlock(cell);
    cell.SetShadeVisible(covered);
    cell.SetInteractable(!covered);
}

void GameWindow::RefreshBlockShadow(Block& block) {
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
