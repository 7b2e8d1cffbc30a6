/*
 * Keeps the toolkit-wide defaults in a single static State that all accessors share, and looks up
 * the audio backend and the draw layers anew at each use.
 */
#include "engine/toolkit/Settings.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/TextRenderer.h"

namespace engine::toolkit {

namespace {

struct State {
    std::string font;
    std::shared_ptr<const audio::AudioClip> click;
    bool clickEnabled = true;
};

// The state is built at the first call, so it can be used during static initialisation whatever
// the order of the files.
State& Current() {
    static State state;
    return state;
}

}  // namespace

const std::string& Settings::defaultFont() { return Current().font; }

void Settings::SetDefaultFont(std::string font) { Current().font = std::move(font); }

const std::shared_ptr<const audio::AudioClip>& Settings::clickSound() { return Current().click; }

void Settings::SetClickSound(std::shared_ptr<const audio::AudioClip> clip) { Current().click = std::move(clip); }

bool Settings::clickSoundEnabled() { return Current().clickEnabled; }

void Settings::SetClickSoundEnabled(bool value) { Current().clickEnabled = value; }

void Settings::PlayClickSound(float volume) {
    const State& state = Current();
    if (!state.clickEnabled || !state.click) return;
    if (audio::AudioBackend* backend = audio::AudioBackend::Current()) {
        audio::AudioBackend::VoiceStart start;
        start.clip = state.click;
        start.volume = std::clamp(volume, 0.0f, 1.0f);
        start.oneShot = true;
        backend->Play(start);
    }
}

// The answer can change once draw layers exist, so callers should ask again rather than keep the
// reference. The fallback is built only when first needed.
render::TextRenderer& Settings::Text() {
    if (render::DrawLayers* layers = render::DrawLayers::Current()) return layers->Target().Text();
    static render::TextRenderer own;
    return own;
}

// Assigns in place: references returned earlier stay valid but now show the defaults.
void Settings::Reset() { Current() = State{}; }

}  // namespace engine::toolkit
