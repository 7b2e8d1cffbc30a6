/*
 * Builds sequences through a handle: each adding call finds the living SequenceCore, checks that
 * it may still change and hands it a piece. Placing a tween moves its ownership from the tween
 * manager into the sequence; a refusal is logged with its reason. Once the sequence has ended,
 * these calls add nothing but still return the handle, so a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Sequence MakeSequence() { return Sequence(Tween::Run(std::make_unique<SequenceCore>())); }

Sequence::Sequence(const Tween& made) : Tween(made.Core()) {}

// A null core stays null through the cast, so an ended sequence and an empty handle look the same
// to callers.
SequenceCore* Sequence::Timeline() const { return dynamic_cast<SequenceCore*>(Core()); }

SequenceCore* Sequence::Changeable(std::string_view operation) const {
    SequenceCore* sequence = Timeline();
    return sequence && sequence->CanChange(operation) ? sequence : nullptr;
}

void Sequence::Place(std::string_view operation, const Tween& tween, double at) {
    SequenceCore* sequence = Changeable(operation);
    if (!sequence) return;
    TweenCore* piece = tween.Core();
    const char* reason = nullptr;
    if (!piece)
        reason = "the tween has ended or was never made";
    else if (piece == sequence)
        reason = "a sequence cannot hold itself";
    else if (piece->IsNested())
        reason = "the tween is already inside a sequence";
    else if (piece->HasBegun())
        reason = "the tween has already begun";
    // Release comes after the other checks because it hands over ownership: a refusal after a
    // successful release would destroy the tween along with this pointer.
    std::unique_ptr<TweenCore> owned;
    if (!reason) {
        TweenManager* manager = TweenManager::Current();
        if (manager) owned = manager->Release(*piece);
        if (!owned) reason = "the tween does not run in this Application";
    }
    if (reason) {
        core::Log::Error("Sequence." + std::string(operation) + " is refused: " + reason);
        return;
    }
    sequence->AddTween(at, std::move(owned));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* sequence = Timeline()) Place("Append", tween, sequence->TimelineLength());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Only placing a tween moves LastStart; intervals and callbacks leave it. After a tween at 0.7
    // and an interval, Join still starts at 0.7.
    if (SequenceCore* sequence = Timeline()) Place("Join", tween, sequence->LastStart());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Place("Insert", tween, TweenCore::ValidTime(at, "insert time"));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Changeable("AppendInterval"))
        sequence->AddInterval(TweenCore::ValidTime(seconds, "interval"));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A tween appended later starts at this same time, yet on a forward pass it runs after the
    // callback, as equal times keep the order of placing.
    if (SequenceCore* sequence = Changeable("AppendCallback"))
        sequence->AddCallback(sequence->TimelineLength(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (SequenceCore* sequence = Changeable("InsertCallback"))
        sequence->AddCallback(TweenCore::ValidTime(at, "insert time"), std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    const SequenceCore* sequence = Timeline();
    return sequence ? static_cast<float>(sequence->TimelineLength()) : 0;
}

}  // namespace engine::tween
