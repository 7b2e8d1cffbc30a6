#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// Runs the tweens of one Application at its Tweens frame stage, in the order they were made:
// scaled ones by the frame's scaled time, unscaled ones by its unscaled time. A tween first moves
// in the frame after the one it was made in. Killed and finished tweens are let go after the step.
class TweenManager {
public:
    explicit TweenManager(core::Application& application);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current Application, made and hooked into its Tweens stage on first use;
    // null when no Application runs. The Application's frame system owns it, so it goes with it.
    static TweenManager* Current();

    TweenCore& Add(std::unique_ptr<TweenCore> tween);
    // Hands a tween over to a sequence; null when this manager does not run it.
    std::unique_ptr<TweenCore> Release(TweenCore& tween);
    // Kills every tween running on its own that matches, completing it first when asked. Tweens
    // that the kills make are left alone. Returns how many were killed.
    int Kill(const std::function<bool(const TweenCore&)>& match, bool complete);
    // Tweens running on their own (a sequence counts once), not yet ended, that match.
    int Count(const std::function<bool(const TweenCore&)>& match) const;

private:
    void Step();

    // The owner, compared with Application::Current to find this manager again.
    const core::Application* application;
    std::vector<std::unique_ptr<TweenCore>> running;
    double lastScaledTime;
    double lastUnscaledTime;
};

}  // namespace engine::tween
