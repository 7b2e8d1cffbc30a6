#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/TransitionDescription.h"
#include "engine/tween/Tween.h"

namespace engine::toolkit {

class Component;
class Element;

// A named timeline of a component: items that set properties of its children (or of the component)
// at their times, at once or tweened, and labels whose hooks run when the timeline passes them. It runs
// on the tweens of the frame loop: time starts with the frame after Play, and completion runs on the
// frame that reaches the end, never inside Play. Playing a transition that plays restarts it without
// the earlier completion; disposing its component ends it silently.
class Transition : public core::Object {
public:
    Transition(Component& owner, const TransitionDescription& description);
    ~Transition() override;

    const std::string& name() const { return transitionName; }
    Component& owner() const { return component; }
    bool playing() const { return isPlaying; }
    // The end of its last item or label, in seconds.
    float totalDuration() const { return total; }

    // Plays once, or `times` times (-1 without end) after `delay` seconds.
    void Play(std::function<void()> onComplete = {});
    void Play(int times, float delay, std::function<void()> onComplete = {});
    // From the end back to the start.
    void PlayReverse(std::function<void()> onComplete = {});
    void PlayReverse(int times, float delay, std::function<void()> onComplete = {});
    // With jumpToEnd the items show their end values; the completion runs only with runCompletion.
    void Stop(bool jumpToEnd = true, bool runCompletion = false);

    // Runs callback whenever the timeline passes the label; an empty callback clears it. An unknown
    // label is logged.
    void SetHook(std::string_view label, std::function<void()> callback);
    void ClearHooks() { hooks.clear(); }

    bool autoplay() const { return autoplayFlag; }
    // An autoplay transition plays when its component comes under the root, and stops when it leaves.
    void SetAutoPlay(bool value, int times = 1, float delay = 0);

private:
    friend class Component;

    struct Item {
        TransitionItemDescription description;
        core::Ref<Element> target;
    };

    void Start(int times, float delay, bool reverse, std::function<void()> onComplete);
    void StartPass(float delay);
    void FinishPass();
    // Moves the timeline from `cursor` to `time`: items crossed or under way, and with runHooks the
    // hooks of the labels passed.
    void Advance(float time, bool runHooks);
    void ShowStart();
    void ShowEnd();
    void Revert(std::size_t index);
    void ApplyInstant(const Item& item, const TransitionValue& value, bool reverse);
    void ApplyTweened(const Item& item, float progress);
    void RunHooks(float from, float to);
    void StopNested(bool jumpToEnd);
    void OnOwnerStageChanged();
    // Ends at once: no values, no completion.
    void Cancel();

    Component& component;
    std::string transitionName;
    std::vector<Item> items;  // by time, equal times in description order
    std::vector<TransitionLabel> labels;
    std::vector<std::pair<std::string, std::function<void()>>> hooks;
    float total = 0;
    bool autoplayFlag = false;
    int autoplayTimes = 1;
    float autoplayDelay = 0;

    tween::Tween driver;
    float driverValue = 0;
    float cursor = 0;      // the time the items show
    float hookCursor = 0;  // the time up to which hooks have run
    bool isPlaying = false;
    bool reversed = false;
    int passesLeft = 0;  // -1 without end
    std::function<void()> completion;
};

}  // namespace engine::toolkit
