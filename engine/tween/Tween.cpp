/*
 * Forwards each setup or ending call to the TweenCore behind the handle, if it is still running.
 * Run gives ownership to the current TweenManager and keeps just a weak reference, and the other
 * methods go through Core() first. A chain of setters on an empty or ended handle therefore falls
 * through harmlessly and still returns the handle.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Tween::Tween(TweenCore* core_) : core(core_) {}

Tween Tween::Run(std::unique_ptr<TweenCore> tween) {
    // A null tween gives an empty handle without a log entry, unlike the missing manager below.
    if (!tween) return {};
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        core::Log::Error("Tween: no Application is running; the tween is dropped");
        return {};
    }
    return Tween(&manager->Add(std::move(tween)));
}

TweenCore* Tween::Core() const {
    TweenCore* live = core.Get();
    // Dying only clears a flag, so the object can still exist after the tween has ended. Checking
    // the reference alone would let late calls change a finished tween.
    return live && live->IsAlive() ? live : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* live = Core()) live->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* live = Core()) live->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(std::string_view easeName) { return SetEase(EaseFromName(easeName)); }

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* live = Core()) live->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* live = Core()) live->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* live = Core()) live->SetRelative(relative);
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    // The target is moved from only when the tween lives, and is simply dropped otherwise.
    if (TweenCore* live = Core()) live->SetTarget(std::move(target));
    return *this;
}

Tween& Tween::SetTarget(core::Object& target) { return SetTarget(TweenTarget::Of(target)); }

Tween& Tween::SetId(std::string id) {
    if (TweenCore* live = Core()) live->SetId(std::move(id));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* live = Core()) live->SetOnStart(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* live = Core()) live->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* live = Core()) live->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* live = Core()) live->SetOnKill(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* live = Core()) live->Kill(complete);
}

// For an endless tween this shows the end of the current loop, since there is no last one.
void Tween::Complete() { Kill(true); }

bool Tween::IsActive() const { return Core() != nullptr; }

}  // namespace engine::tween
