/*
 * Draws a tile from its bound record and plays its movements. Init ties a pooled tile to a record
 * and a layer, the pointer methods lift it out and put it back, and RemoveFromBlock with
 * MoveToResultContent takes it to the tray. From there MoveToPlace, after SetAsReplace, or
 * MoveToBlock registers it in a layer again, and Clear ends the cycle. Board and place-row
 * positions are worked out from the record, so it must be right before such a flight starts. Tween
 * callbacks that touch the tile hold a Ref and test it, since the tile may be gone by then.
 */
#include "play/Cell.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "app/AtlasManager.h"
#include "data/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ugui/UiTweens.h"
#include "platform/PlatformController.h"
#include "play/Block.h"
#include "play/CellBoard.h"

using engine::core::Log;
using engine::core::Ref;
using engine::core::Vector3;
using engine::tween::MakeSequence;
using engine::tween::TransformTweens;

namespace {

constexpr int TouchSoundId = 11;
constexpr float LiftScale = 1.25f;
constexpr float ScaleBackTime = 0.2f;
constexpr float ShadeFadeTime = 0.2f;

std::string KeyText(Vector2Int key) { return "(" + std::to_string(key.x) + ", " + std::to_string(key.y) + ")"; }

void ShowSprite(engine::ugui::Image& image, std::string_view atlas, const std::string& name) {
    if (auto sprite = AtlasManager::GetSprite(atlas, name)) {
        image.SetSprite(*sprite);
        return;
    }
    Log::Error("Cell: no sprite '" + name + "' in '" + std::string(atlas) + "'");
    // Clears the picture, so that a reused tile does not go on showing the one from before.
    image.SetSprite({});
}

}  // namespace

Cell::Cell() = default;

const CellInfo& Cell::Info() const {
    // One shared empty record lets Id() and Key() be called on an unbound tile and still return a
    // valid reference.
    static const CellInfo none;
    return cellInfo ? *cellInfo : none;
}

void Cell::SetMaskCount(int value) {
    maskCount = value;
    RefreshSquare();
}

Vector3 Cell::TargetPosition() const {
    const CellInfo& info = Info();
    // The product is halved as an integer: key 3 with a width of 101 gives 303 / 2 = 151.
    float x = static_cast<float>(info.key.x * CellSize.x / 2);
    float y;
    if (IsPlaceCell) {
        // The place row ignores key.y. Each layer lifts the tile by a tenth of the unscaled
        // height: height 100 and blockId 2 add 20 to the anchor.
        y = CellBoard::PlaceAnchorY() + static_cast<float>(info.blockId * UnscaleCellSize.y) * 0.1f;
    } else {
        y = static_cast<float>(info.key.y * CellSize.y / 2);
    }
    // This shift comes on top of either position above. With direction 0, a height of 90 and
    // blockId 2, y drops by 18.
    if (info.isMulti) {
        switch (info.direction) {
            case 0: y -= static_cast<float>(CellSize.y * info.blockId) * 0.1f; break;
            case 1: x -= static_cast<float>(CellSize.x * info.blockId) * 0.1f; break;
            case 2: y += static_cast<float>(CellSize.y * info.blockId) * 0.1f; break;
            case 3: x += static_cast<float>(CellSize.x * info.blockId) * 0.1f; break;
            default: break;
        }
    }
    return {x, y, 0};
}

void Cell::Init(const CellInfo& info, Vector2Int size, Block& layer, float scale) {
    // The record, sizes and IsPlaceCell have to be set before AddCell and TargetPosition use them.
    // Mask count and pickability are not set here; Clear leaves them at 0 and false.
    cellInfo = info;
    cellSize = size;
    block = Ref<Block>(layer);
    cellScale = scale * 1.02f;
    // Size 100 at scale 0.8 gives a cellScale of 0.816 and a CellSize of 81, the fraction being
    // cut off.
    CellSize = {static_cast<int>(static_cast<float>(size.x) * cellScale),
                static_cast<int>(static_cast<float>(size.y) * cellScale)};
    UnscaleCellSize = size;
    OnScaleToMaxAction = nullptr;
    isScaleToMax = false;
    IsPlaceCell = false;
    isJustLeaveFinger = false;
    layer.AddCell(info.key, *this);
    if (rtf) {
        rtf->SetParent(layer.rtf.Get(), false);
        rtf->SetAsLastSibling();
        rtf->SetLocalPosition(TargetPosition());
        rtf->SetLocalScale(Vector3::One());
    }
    if (tfContent) tfContent->SetLocalScale({cellScale, cellScale, 1});
    // Comes after the tile has its layer, because the question mark is only considered for a tile
    // that has one.
    RefreshSquare();
    if (shade) shade->gameObject().SetActive(false);
    gameObject().SetName("Cell_" + KeyText(info.key));
}

void Cell::ResetId(int id, int newMaskCount, int newMaskId) {
    if (!cellInfo) cellInfo = CellInfo{};
    cellInfo->id = id;
    maskCount = newMaskCount;
    maskId = newMaskId;
    RefreshSquare();
}

// Changes only the record: nothing moves and no layer's map is updated. Call it before
// MoveToPlace, which registers the tile under the new key and flies to the position that follows
// from it.
void Cell::SetAsReplace(Vector2Int key, int blockId) {
    if (!cellInfo) cellInfo = CellInfo{};
    cellInfo->key = key;
    cellInfo->blockId = blockId;
    IsPlaceCell = true;
}

void Cell::RefreshSquare() {
    // The layer test comes before the board is asked, so a stacked tile that has left its layer
    // shows its kind.
    if (IsMulti() && block && CellBoard::IsCoveredByOtherBlock(*this)) {
        RefreshIconVisible(false);
        return;
    }
    ShowSquare();
}

void Cell::RefreshIconVisible(bool isVisible) {
    if (!icon) return;
    ShowSprite(*icon, "Atlas/Square", isVisible ? "方块图标" + std::to_string(Id()) : std::string("方块-问号2"));
}

void Cell::ShowSquare() {
    RefreshIconVisible(true);
    if (!imgMaskBoard) return;
    if (maskCount <= 0) {
        imgMaskBoard->gameObject().SetActive(false);
        return;
    }
    imgMaskBoard->gameObject().SetActive(true);
    ShowSprite(*imgMaskBoard, "Atlas/SquareGold", "Mask" + std::to_string(maskCount));
    // The mask's picture follows maskId and not the tile's own kind, which stays on the icon.
    if (imgMaskContent) ShowSprite(*imgMaskContent, "Atlas/SquareGold", "方块图标" + std::to_string(maskId));
}

void Cell::SubMask() {
    if (maskCount < 1) {
        Log::Error("Cell '" + gameObject().name() + "': SubMask on a tile without a gold mask");
        return;
    }
    // The chip is chosen by what remains: going from 3 layers to 2 shows gaChips[2] for the length
    // of clipChips[2].
    const int left = maskCount - 1;
    if (left < static_cast<int>(gaChips.size()) && gaChips[left]) {
        Ref<engine::core::GameObject> chip = gaChips[left];
        chip->SetActive(true);
        // A chip without a clip gets length 0, so it is switched off again with no waiting time.
        const float length = left < static_cast<int>(clipChips.size()) ? clipChips[left].length() : 0;
        // The timer's target is the tile and not its rectangle, so a flight that kills the
        // rectangle's tweens does not leave the chip switched on.
        MakeSequence()
            .AppendInterval(length)
            .AppendCallback([chip] {
                if (chip) chip->SetActive(false);
            })
            .SetTarget(*this);
    }
    // The new count is drawn at once, while the chip is still showing.
    SetMaskCount(left);
}

void Cell::SetShadeVisible(bool visible) {
    if (!shade) return;
    // A fade still running from the other way would switch the shade off after this one.
    engine::tween::Tweens::Kill(shade.Get());
    if (visible) {
        shade->gameObject().SetActive(true);
        engine::ugui::UiTweens::ColorTo(*shade, engine::core::Color::White(), ShadeFadeTime);
        return;
    }
    Ref<engine::ugui::Image> faded = shade;
    // The object is switched off only after the fade, or the fade would not be seen.
    engine::ugui::UiTweens::ColorTo(*shade, {1, 1, 1, 0}, ShadeFadeTime).OnComplete([faded] {
        if (faded) faded->gameObject().SetActive(false);
    });
    // Losing the shade can mean that the tile was uncovered, so a stacked tile is checked again
    // and may swap its question mark for its kind.
    RefreshSquare();
}

void Cell::RemoveFromBlock() {
    // The layer is told while the tile still points to it. The record stays bound, so Key() still
    // names the board place that MoveToBlock needs for an undo.
    if (Block* layer = block.Get()) layer->RemoveCell(Key());
    block.Reset();
    ShowSquare();
}

void Cell::OnPointerEnter(engine::core::RectTransform& rtfCurCellContent) {
    if (!interactable || !rtf) return;
    isJustLeaveFinger = true;
    CellBoard::PlaySound(TouchSoundId);
    // Read before the parent changes, since afterwards the index would refer to the finger's
    // container. ReturnToBlock needs this value.
    siblingIndex = rtf->GetSiblingIndex();
    rtf->SetParent(&rtfCurCellContent, true);
    rtf->SetAsLastSibling();
    Ref<Cell> self(*this);
    TransformTweens::ScaleTo(*rtf, Vector3{LiftScale, LiftScale, LiftScale}, GameConfig::cellMagnifyTime)
        .OnComplete([self] {
            if (!self) return;
            self->isScaleToMax = true;
            if (self->OnScaleToMaxAction) self->OnScaleToMaxAction();
        });
    Vibrate();
    // Marks the first moments of a lift: the flag falls after this interval, or earlier on release
    // or when a flight resets the finger state.
    MakeSequence()
        .AppendInterval(GameConfig::CellLeaveFingerSecond().Value())
        .AppendCallback([self] {
            if (self) self->isJustLeaveFinger = false;
        })
        .SetTarget(*this);
}

// Puts the tile back under its layer but leaves its scale and the lift flags as they are.
void Cell::OnPointerSelect() {
    if (!interactable) return;
    ReturnToBlock();
}

void Cell::OnPointerExit() {
    if (!interactable || !rtf) return;
    ReturnToBlock();
    TransformTweens::ScaleTo(*rtf, Vector3::One(), ScaleBackTime);
    isScaleToMax = false;
    // Forgotten here so that a lift the finger has abandoned does not trigger the action later.
    OnScaleToMaxAction = nullptr;
    Vibrate();
}

// Unlike OnPointerExit this neither changes the parent nor vibrates, and it also ends the
// just-lifted state.
void Cell::OnPointerUp() {
    if (!interactable || !rtf) return;
    TransformTweens::ScaleTo(*rtf, Vector3::One(), ScaleBackTime);
    isScaleToMax = false;
    isJustLeaveFinger = false;
    OnScaleToMaxAction = nullptr;
}

void Cell::MoveToResultContent(Vector3 localPosition, CellAction onMoveEnd) {
    // When the tile is already there onMoveEnd is not called, so a caller must not wait for it.
    if (!rtf || rtf->localPosition() == localPosition) return;
    // Constant speed: a distance of 600 at a speed of 3000 would take 0.2 seconds.
    const float duration = Vector3::Distance(rtf->localPosition(), localPosition) / GameConfig::cellSpeed;
    isMoving = true;
    TransformTweens::Kill(*rtf, false);
    Ref<Cell> self(*this);
    TransformTweens::LocalMoveTo(*rtf, localPosition, duration)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([self, onMoveEnd = std::move(onMoveEnd)] {
            if (!self) return;
            self->isMoving = false;
            if (onMoveEnd) onMoveEnd(*self);
        });
    TransformTweens::ScaleTo(*rtf, Vector3::One(), duration * GameConfig::cellMoveingScaleOneRate);
    // The kill above also stops a lift in progress, whose completion then never runs, so the lift
    // state is cleared by hand.
    ResetFingerState();
}

void Cell::AdjustResultPosition(Vector3 localPosition, CellAction onMoveEnd) {
    MoveToResultContent(localPosition, std::move(onMoveEnd));
}

void Cell::MoveToPlace(float delayTime, Block& layer, CellAction onMoveEnd) {
    if (!rtf || !layer.rtf) return;
    if (tfContent) tfContent->SetLocalScale({cellScale, cellScale, 1});
    block = Ref<Block>(layer);
    // Registered before take-off, so the layer counts this tile as covering others during the
    // delay and the flight.
    layer.AddCell(Key(), *this);
    TransformTweens::Kill(*rtf, false);
    // The tile keeps its present parent while flying, so the target goes from the layer's space to
    // world space and then into that parent's space.
    const Vector3 world = layer.rtf->TransformPoint(TargetPosition());
    const engine::core::Transform* parent = rtf->parent();
    const Vector3 target = parent ? parent->InverseTransformPoint(world) : world;
    Ref<Cell> self(*this);
    // After the delay the tile grows and flies for 0.2 seconds, rests for 0.05 and shrinks for
    // 0.1, so onMoveEnd runs 0.35 seconds after the delay.
    MakeSequence()
        .AppendInterval(delayTime)
        .Append(TransformTweens::ScaleTo(*rtf, Vector3{1.1f, 1.1f, 1}, 0.2f))
        .Join(TransformTweens::LocalMoveTo(*rtf, target, 0.2f).SetEase(engine::tween::Ease::OutQuad))
        .AppendInterval(0.05f)
        .Append(TransformTweens::ScaleTo(*rtf, Vector3::One(), 0.1f))
        .AppendCallback([self, onMoveEnd = std::move(onMoveEnd)] {
            if (!self) return;
            // Asks for the tile's layer at landing time, because the one passed in may be gone by
            // then.
            if (Block* home = self->block.Get(); home && home->rtf) {
                self->rtf->SetParent(home->rtf.Get(), true);
                self->rtf->SetSiblingIndex(home->GetSiblingIndex(self->Key()));
            }
            if (onMoveEnd) onMoveEnd(*self);
        })
        .SetTarget(*rtf);
    ResetFingerState();
}

void Cell::MoveToBlock(Block& layer, CellAction onMoveEnd) {
    if (!rtf || !layer.rtf) return;
    if (tfContent) tfContent->SetLocalScale({cellScale, cellScale, 1});
    block = Ref<Block>(layer);
    layer.AddCell(Key(), *this);
    TransformTweens::Kill(*rtf, false);
    // Here the parent changes before take-off, so the start, the target and the distance are all
    // measured in the layer's space.
    rtf->SetParent(layer.rtf.Get(), true);
    rtf->SetSiblingIndex(layer.GetSiblingIndex(Key()));
    const Vector3 target = TargetPosition();
    const float duration = Vector3::Distance(rtf->localPosition(), target) / GameConfig::cellUndoSpeed;
    Ref<Cell> self(*this);
    TransformTweens::LocalMoveTo(*rtf, target, duration).OnComplete([self, onMoveEnd = std::move(onMoveEnd)] {
        if (self && onMoveEnd) onMoveEnd(*self);
    });
}

// The tile swells to 1.1 and shrinks to 0.3, not to zero. It stays at that size until something
// else changes it; Clear sets the scale back to 1.
void Cell::ScaleToZero(CellAction onScaleEnd) {
    if (!rtf) return;
    Ref<Cell> self(*this);
    MakeSequence()
        .Append(TransformTweens::ScaleTo(*rtf, 1.1f, GameConfig::cellScaleToBigTime))
        .Append(TransformTweens::ScaleTo(*rtf, 0.3f, GameConfig::cellScaleToZeroTime))
        .AppendCallback([self, onScaleEnd = std::move(onScaleEnd)] {
            if (self && onScaleEnd) onScaleEnd(*self);
        })
        .SetTarget(*rtf);
    ResetFingerState();
}

void Cell::Clear() {
    // Comes first, so that no tween is left to act on the state being reset below.
    KillTweens();
    // The timers that would have switched the chips off have just been killed, so it is done here.
    for (const auto& chip : gaChips)
        if (chip) chip->SetActive(false);
    OnMoveToResultEndAction = nullptr;
    OnScaleToMaxAction = nullptr;
    // Drops only the tile's own link. The layer's map still lists the tile until RemoveCell or
    // Block::Clear runs.
    block.Reset();
    cellInfo.reset();
    interactable = false;
    if (rtf) rtf->SetLocalScale(Vector3::One());
    cellScale = 1;
    isMoving = false;
    IsPlaceCell = false;
    maskCount = 0;
}

// Tweens are found by target: the chip and lift timers hang on the tile itself, lifts and flights
// on the rectangle, and fades on the shade.
void Cell::KillTweens() {
    engine::tween::Tweens::Kill(this);
    if (rtf) TransformTweens::Kill(*rtf);
    if (tfContent) TransformTweens::Kill(*tfContent);
    if (shade) engine::tween::Tweens::Kill(shade.Get());
}

void Cell::ResetFingerState() {
    isScaleToMax = false;
    isJustLeaveFinger = false;
    OnScaleToMaxAction = nullptr;
}

void Cell::Vibrate() const {
    // 0.05 seconds becomes 50 milliseconds. Rounding avoids losing one when the product falls just
    // below a whole number.
    const auto milliseconds = static_cast<std::int64_t>(std::lround(GameConfig::ClickCellVibrationSecond * 1000));
    PlatformController::Vibrator(0, milliseconds, -1);
}

void Cell::ReturnToBlock() {
    Block* layer = block.Get();
    if (!rtf || !layer || !layer->rtf) return;
    rtf->SetParent(layer->rtf.Get(), true);
    // Valid only after OnPointerEnter has stored the index for this lift.
    rtf->SetSiblingIndex(siblingIndex);
}
