#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A handle to a sequence: a timeline of tweens, intervals and callbacks that runs as one tween
// (see SequenceCore). Build it in the frame it is made; it starts in the next one:
//   MakeSequence().AppendInterval(0.7f).Append(TransformTweens::ScaleTo(t, 0.909f, 0.2f))
//                 .AppendInterval(0.5f).AppendCallback(done);
// A tween put in a sequence leaves the manager: from then on it runs, loops and dies with the
// sequence. Only tweens that have not begun can be added, and only before the sequence begins.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the tween appended, joined or inserted last (0 before any).
    Sequence& Join(const Tween& tween);
    // At `at` seconds of the timeline; the timeline grows when the tween ends beyond it.
    Sequence& Insert(float at, const Tween& tween);
    // Lengthens the timeline.
    Sequence& AppendInterval(float seconds);
    // Called when the timeline reaches its end as it is now.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The length of one pass over the timeline (delay and loops left out); 0 once it has ended.
    float Duration() const;

private:
    friend Sequence MakeSequence();

    explicit Sequence(const Tween& made);
    SequenceCore* Timeline() const;
    // The sequence when it lives and may still change, else null (with an error when alive).
    SequenceCore* Changeable(std::string_view operation) const;
    void Place(std::string_view operation, const Tween& tween, double at);
};

// An empty sequence, run by the current Application's tween manager; empty without one.
Sequence MakeSequence();

}  // namespace engine::tween
