#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

// A timeline of tweens and callbacks, itself a tween: its duration is the timeline's length, it is
// linear unless an ease is set, and it loops as a whole (incremental loops restart). It owns the
// tweens put in it. A tween inside reads its start values when the timeline first reaches it and
// keeps them across loops; it keeps its own delay, ease and loops (an endless one plays once).
// The pieces run on the sequence's clock (their own unscaled setting does not count). Each pass over
// the timeline shows every piece it reaches in timeline order and calls every callback it passes
// once. The sequence dies silently as soon as a target of a tween inside is gone.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    // Whether pieces may still be added: not once the sequence has begun, nor while it is inside
    // another (an error names the operation refused).
    bool CanChange(std::string_view operation) const;
    // Places a tween at `at` seconds of the timeline and remembers it as the last placed.
    void AddTween(double at, std::unique_ptr<TweenCore> tween);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    double TimelineLength() const { return length; }
    // Where the last tween was placed: where Join puts the next one.
    double LastStart() const { return lastStart; }

    bool Involves(const void* identity) const override;
    bool HasId(std::string_view value) const override;
    bool TargetsAlive() const override;

private:
    struct Piece {
        double at;
        double length;
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        // Shown to its end (a tween) or called (a callback) in this pass.
        bool done = false;
    };

    void Die(bool callOnKill) override;
    void Begin() override {}
    void Render(int loop, float progress) override;
    void ResetPass(bool reversed) override;

    void Place(Piece piece);
    void StartPass(int loop);
    void FinishPass();
    // Moves the timeline of the current pass to `position` seconds.
    void MoveTo(double position);

    std::vector<Piece> pieces;
    double length = 0;
    double lastStart = 0;
    int passLoop = -1;
    bool passForward = true;
};

}  // namespace engine::tween
