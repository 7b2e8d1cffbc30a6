/*
 * Runs a list of tweens and callbacks as one tween. Adding pieces keeps the list sorted by start
 * time and the duration equal to the timeline's length. Render turns loop and progress into a
 * position, finishes the old pass and starts a new one when the loop changes, and lets MoveTo
 * bring the pieces to that position. A callback may kill the sequence, so MoveTo checks that it is
 * alive before each piece.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::tween {

SequenceCore::SequenceCore() : TweenCore(0, Ease::Linear) {
    holdsPieces = true;
    TimingChanged();
}

SequenceCore::~SequenceCore() = default;

bool SequenceCore::CanChange(std::string_view operation) const {
    const char* reason = nullptr;
    if (HasBegun())
        reason = "it has begun";
    else if (IsNested())
        reason = "it is inside another sequence";
    if (!reason) return true;
    core::Log::Error("Sequence." + std::string(operation) + " is refused: " + reason);
    return false;
}

void SequenceCore::AddTween(double at, std::unique_ptr<TweenCore> tween) {
    // Settled before FullLength is read below, so that the piece's length is that of a single
    // loop.
    if (tween->IsEndless()) {
        core::Log::Warning("Sequence: an endless tween inside a sequence plays once");
        tween->SetLoops(1, tween->loopType);
    }
    tween->nested = true;
    tween->Details().parent = core::Ref<TweenCore>(*this);
    lastStart = at;
    const double span = tween->FullLength();
    Place({at, span, std::move(tween), nullptr});
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    Place({at, 0, nullptr, std::move(callback)});
}

// Stores no piece and only moves the end: at length 1.2, an interval of 0.5 makes the next Append
// start at 1.7.
void SequenceCore::AddInterval(double seconds) {
    length += seconds;
    SetDuration(length);
}

void SequenceCore::Place(Piece piece) {
    // At length 2, a 0.5 second tween placed at 1 leaves the length alone, while a 3 second one
    // there makes it 4.
    length = std::max(length, piece.at + piece.length);
    SetDuration(length);
    // After the pieces that start at the same time: those were placed first.
    auto after = std::upper_bound(pieces.begin(), pieces.end(), piece.at,
                                  [](double at, const Piece& placed) { return at < placed.at; });
    pieces.insert(after, std::move(piece));
}

void SequenceCore::Die(bool callOnKill) {
    if (!IsAlive()) return;
    // The tweens inside die without their kill callbacks, whatever callOnKill says for the
    // sequence.
    for (Piece& piece : pieces)
        if (piece.tween) piece.tween->Die(false);
    TweenCore::Die(callOnKill);
}

bool SequenceCore::Involves(const void* identity) const {
    if (TweenCore::Involves(identity)) return true;
    return std::any_of(pieces.begin(), pieces.end(),
                       [identity](const Piece& piece) { return piece.tween && piece.tween->Involves(identity); });
}

bool SequenceCore::HasId(std::string_view value) const {
    if (TweenCore::HasId(value)) return true;
    return std::any_of(pieces.begin(), pieces.end(),
                       [value](const Piece& piece) { return piece.tween && piece.tween->HasId(value); });
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    return std::all_of(pieces.begin(), pieces.end(),
                       [](const Piece& piece) { return !piece.tween || piece.tween->TargetsAlive(); });
}

void SequenceCore::ResetPass(bool reversed) {
    TweenCore::ResetPass(reversed);
    // With -1 the next Render starts a pass without first finishing an old one.
    passLoop = -1;
}

void SequenceCore::Render(int loop, float progress) {
    if (loop != passLoop) {
        if (passLoop >= 0) {
            // Loops jumped over in one frame still play: their callbacks run.
            FinishPass();
            const int step = loop > passLoop ? 1 : -1;
            // Going from loop 0 to loop 3 finishes 0, plays 1 and 2 whole and then starts 3 below.
            // The step is -1 when the loop number falls.
            for (int skipped = passLoop + step; skipped != loop && IsAlive(); skipped += step) {
                StartPass(skipped);
                FinishPass();
            }
            if (!IsAlive()) return;
        }
        StartPass(loop);
    }
    const float eased = EaseValue(ease, Directed(loop, progress));
    MoveTo(eased * length);
}

void SequenceCore::StartPass(int loop) {
    passLoop = loop;
    const bool yoyoBack = loopType == LoopType::Yoyo && loop % 2 == 1;
    // Forward when both flags agree: the way back of a yoyo inside a parent that runs backwards is
    // reversed twice and so goes forward.
    passForward = yoyoBack == reversedByParent;
    for (Piece& piece : pieces) {
        piece.done = false;
        if (piece.tween) piece.tween->ResetPass(!passForward);
    }
}

void SequenceCore::FinishPass() { MoveTo(passForward ? length : 0); }

void SequenceCore::MoveTo(double position) {
    // The pieces cannot change once the sequence has begun, so indexes stay valid through callbacks.
    if (passForward) {
        for (Piece& piece : pieces) {
            if (!IsAlive()) return;
            // The list is sorted by start time, so no piece after the first one not yet reached
            // can be due.
            if (position + timeTolerance < piece.at) break;
            if (piece.done) continue;
            if (!piece.tween) {
                // Marked before the call, so that a move made from inside the callback does not
                // call it again.
                piece.done = true;
                Call(piece.callback, "sequence");
                continue;
            }
            // Capped so that a jump past the end still shows the end: a 0.5 second tween at 1,
            // with position 2, goes to 0.5 and is done.
            const double local = std::min(position - piece.at, piece.length);
            piece.tween->GotoTime(local, false);
            if (local >= piece.length - timeTolerance) piece.done = true;
        }
        return;
    }
    // Going back, there is no early break, because the order is by start and not by end. At
    // position 4, a piece at 1 lasting 0.5 is not yet due, but one at 0 lasting 5 is, though it
    // comes later in this walk.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (!IsAlive()) return;
        if (piece->done) continue;
        if (!piece->tween) {
            if (position <= piece->at + timeTolerance) {
                piece->done = true;
                Call(piece->callback, "sequence");
            }
            continue;
        }
        if (position > piece->at + piece->length + timeTolerance) continue;
        // A position before the piece's start shows its start, which also marks it done for this
        // pass.
        const double local = std::max(position - piece->at, 0.0);
        piece->tween->GotoTime(local, false);
        if (local <= timeTolerance) piece->done = true;
    }
}

}  // namespace engine::tween
