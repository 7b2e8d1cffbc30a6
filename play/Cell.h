#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/framework/IReference.h"
#include "engine/ugui/Image.h"
#include "play/CellInfo.h"
#include "play/Vector2Int.h"

class Block;

// One tile on screen: its record, its place in a layer (or the tray, or the place row), its look
// (kind icon or question mark, gold mask, cover shade) and its flights. It decides nothing; the
// play window tells it where to go and reacts when it arrives. Pooled; the pool runs Clear.
class Cell : public engine::core::Behaviour, public engine::framework::IReference {
public:
    using CellAction = std::function<void(Cell&)>;

    // Set by the template.
    engine::core::Ref<engine::core::RectTransform> rtf;
    engine::core::Ref<engine::core::Transform> tfContent;
    engine::core::Ref<engine::ugui::Image> icon;
    engine::core::Ref<engine::ugui::Image> shade;
    engine::core::Ref<engine::ugui::Image> imgMaskBoard;
    engine::core::Ref<engine::ugui::Image> imgMaskContent;
    // Element i shows when the mask layer that leaves i layers breaks, for the length of clip i.
    std::vector<engine::core::Ref<engine::core::GameObject>> gaChips;
    std::vector<engine::anim::AnimationClip> clipChips;

    std::optional<CellInfo> cellInfo;
    bool IsPlaceCell = false;
    Vector2Int UnscaleCellSize;
    // cellSize x cellScale, each truncated toward zero.
    Vector2Int CellSize;
    Vector2Int cellSize;
    float cellScale = 1;
    engine::core::Ref<Block> block;
    int maskId = 0;
    // Run by the play window when this tile lands in the tray.
    std::function<void()> OnMoveToResultEndAction;
    // Run when the lift reaches its full size; it stays set.
    std::function<void()> OnScaleToMaxAction;
    // Draw position within the layer before the lift.
    int siblingIndex = 0;

    Cell();

    engine::core::RectTransform& RectTransform() const { return *rtf; }
    engine::core::Transform& Content() const { return *tfContent; }
    // The record, or an empty one while none is bound.
    const CellInfo& Info() const;
    int Id() const { return Info().id; }
    Vector2Int Key() const { return Info().key; }
    bool IsMulti() const { return Info().isMulti; }
    int BlockId() const { return Info().blockId; }
    Block* GetBlock() const { return block.Get(); }
    int MaskCount() const { return maskCount; }
    // Stores the count and redraws.
    void SetMaskCount(int value);
    bool Interactable() const { return interactable; }
    bool IsScaleToMax() const { return isScaleToMax; }
    bool IsJustLeaveFinger() const { return isJustLeaveFinger; }
    bool IsMoving() const { return isMoving; }

    // Local position inside the tile's layer: half cells of CellSize per key unit (integer
    // halves, truncated), the place row at its anchor, stacked tiles shifted a tenth of a cell
    // per layer towards their direction (0 down, 1 left, 2 up, 3 right).
    engine::core::Vector3 TargetPosition() const;

    // Binds a pooled tile to a record and a layer, registers it there and puts it in place.
    void Init(const CellInfo& info, Vector2Int size, Block& layer, float scale);
    void ResetId(int id, int newMaskCount, int newMaskId);
    // The place row's key and layer.
    void SetAsReplace(Vector2Int key, int blockId);

    // A stacked tile under a higher layer shows the question mark; any other shows its kind.
    void RefreshSquare();
    void RefreshIconVisible(bool isVisible);
    void ShowSquare();
    // One gold-mask layer breaks; its chip shows for its clip's length.
    void SubMask();
    void SetInteractable(bool value) { interactable = value; }
    void SetShadeVisible(bool visible);
    // Leaves the layer for the tray; from now on a stacked tile shows its kind.
    void RemoveFromBlock();

    // The finger: lift, chosen, left, released. Each does nothing while the tile is not pickable.
    void OnPointerEnter(engine::core::RectTransform& rtfCurCellContent);
    void OnPointerSelect();
    void OnPointerExit();
    void OnPointerUp();

    // Flight to a tray slot at the tray's local position: none when the tile is there already;
    // a new flight replaces a running one from where the tile is, and only its callback runs.
    void MoveToResultContent(engine::core::Vector3 localPosition, CellAction onMoveEnd);
    void AdjustResultPosition(engine::core::Vector3 localPosition, CellAction onMoveEnd);
    // Flight from the tray to the place row of layer `layer`, after delayTime.
    void MoveToPlace(float delayTime, Block& layer, CellAction onMoveEnd);
    // Flight back to its key on the board (undo).
    void MoveToBlock(Block& layer, CellAction onMoveEnd);
    // Vanish of a tile of a completed triple.
    void ScaleToZero(CellAction onScaleEnd);

    // The pool's reset. Every tween of the tile dies and both actions are forgotten, so a tile given
    // back in flight never lands or calls back into the next board.
    void Clear() override;

private:
    void KillTweens();
    void ResetFingerState();
    void Vibrate() const;
    // Back under the layer at the draw position it had before the lift.
    void ReturnToBlock();

    int maskCount = 0;
    bool interactable = false;
    bool isScaleToMax = false;
    bool isJustLeaveFinger = false;
    bool isMoving = false;
};
