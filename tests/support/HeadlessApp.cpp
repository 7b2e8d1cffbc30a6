#include "tests/support/HeadlessApp.h"

#include <cmath>

#include "engine/core/PosixTimeZone.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace support {

using engine::core::FrameStage;

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(const Options& options) : startMillis(options.startUtcMillis) {
    auto fixed = std::make_unique<engine::core::FixedClock>(options.startUtcMillis);
    clock = fixed.get();
    clockOverride = std::make_unique<engine::core::ClockOverride>(
        std::move(fixed), engine::core::PosixTimeZone::Parse(options.timeZone));
    engine::core::Random::Seed(options.seed);
    if (!options.resourceRoot.empty()) engine::core::Resources::SetRoot(options.resourceRoot);

    store = engine::store::PreferenceStore::InMemory();
    renderer = std::make_unique<engine::render::NullRenderer>();
    input = std::make_unique<engine::input::Input>();
    application = std::make_unique<engine::core::Application>();
    layers = std::make_unique<engine::render::DrawLayers>(*renderer);
    audio = std::make_unique<engine::audio::NullAudio>(*application);

    application->AddFrameSystem(FrameStage::Input, [this] {
        OnFrameTime();
        input->BeginFrame();
    });
    application->AddFrameSystem(FrameStage::Draw, [this] { layers->DrawFrame(); });
}

HeadlessApp::~HeadlessApp() {
    // Objects go first, while the services their OnDestroy may reach still stand.
    application.reset();
    layers.reset();
    audio.reset();
}

void HeadlessApp::OnFrameTime() {
    // Set from the total, not advanced per frame, so rounding to milliseconds never drifts.
    elapsed = engine::core::Time::realtimeSinceStartup();
    clock->Set(startMillis + static_cast<std::int64_t>(std::llround(elapsed * 1000.0)));
}

void HeadlessApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) application->Step();
}

void HeadlessApp::StepFrame(double seconds) { application->Step(seconds); }

void HeadlessApp::StepSeconds(double seconds) {
    const double end = engine::core::Time::realtimeSinceStartup() + seconds - 1e-9;
    while (engine::core::Time::realtimeSinceStartup() < end) application->Step();
}

bool HeadlessApp::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double end = engine::core::Time::realtimeSinceStartup() + limitSeconds;
    while (!condition()) {
        if (engine::core::Time::realtimeSinceStartup() >= end) return false;
        application->Step();
    }
    return true;
}

void HeadlessApp::Tap(engine::core::Vector2 point) {
    input->InjectPointerDown(point);
    application->Step();
    input->InjectPointerUp(point);
    application->Step();
}

void HeadlessApp::Drag(engine::core::Vector2 from, engine::core::Vector2 to, int frames) {
    input->InjectPointerDown(from);
    application->Step();
    for (int i = 1; i <= frames; ++i) {
        input->InjectPointerMove(engine::core::Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        application->Step();
    }
    input->InjectPointerUp(to);
    application->Step();
}

}  // namespace support
