#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace engine::tween {

namespace {

// Every manager alive, weakly: the Application's frame system holds the only owning reference, so
// an entry expires when its Application is destroyed, even if a new one takes the same address.
std::vector<std::weak_ptr<TweenManager>>& Managers() {
    static std::vector<std::weak_ptr<TweenManager>> managers;
    return managers;
}

}  // namespace

TweenManager::TweenManager(core::Application& application_)
    : application(&application_),
      lastScaledTime(core::Time::timeAsDouble()),
      lastUnscaledTime(core::Time::unscaledTimeAsDouble()) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    core::Application* current = core::Application::Current();
    if (!current) return nullptr;
    auto& managers = Managers();
    std::erase_if(managers, [](const std::weak_ptr<TweenManager>& manager) { return manager.expired(); });
    for (const auto& entry : managers)
        if (auto manager = entry.lock(); manager->application == current) return manager.get();
    auto manager = std::make_shared<TweenManager>(*current);
    managers.push_back(manager);
    current->AddFrameSystem(core::FrameStage::Tweens, [manager] { manager->Step(); });
    return manager.get();
}

TweenCore& TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    TweenCore& added = *tween;
    running.push_back(std::move(tween));
    return added;
}

std::unique_ptr<TweenCore> TweenManager::Release(TweenCore& tween) {
    // From the back: a tween is usually put in a sequence right after it is made. The slot is
    // emptied, not erased, so a step going through the list keeps its place.
    for (auto slot = running.rbegin(); slot != running.rend(); ++slot)
        if (slot->get() == &tween) return std::move(*slot);
    return nullptr;
}

int TweenManager::Kill(const std::function<bool(const TweenCore&)>& match, bool complete) {
    int killed = 0;
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = running[i].get();
        if (!tween || !tween->IsAlive() || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Count(const std::function<bool(const TweenCore&)>& match) const {
    return static_cast<int>(std::count_if(running.begin(), running.end(), [&match](const auto& tween) {
        return tween && tween->IsAlive() && match(*tween);
    }));
}

void TweenManager::Step() {
    const double scaledNow = core::Time::timeAsDouble();
    const double unscaledNow = core::Time::unscaledTimeAsDouble();
    const double scaledDelta = scaledNow - lastScaledTime;
    const double unscaledDelta = unscaledNow - lastUnscaledTime;
    lastScaledTime = scaledNow;
    lastUnscaledTime = unscaledNow;
    const int frame = core::Time::frameCount();
    // By index: callbacks may make tweens, which wait for the next frame.
    for (std::size_t i = 0; i < running.size(); ++i) {
        TweenCore* tween = running[i].get();
        if (!tween || !tween->IsAlive() || tween->CreatedFrame() >= frame) continue;
        tween->Advance(tween->IsUnscaled() ? unscaledDelta : scaledDelta);
    }
    std::erase_if(running, [](const auto& tween) { return !tween || !tween->IsAlive(); });
}

}  // namespace engine::tween
