#pragma once

#include <memory>
#include <string>

namespace engine::audio {
class AudioClip;
}
namespace engine::render {
class TextRenderer;
}

namespace engine::toolkit {

// What the toolkit uses everywhere: the default font of text fields that name none, and the click
// sound of buttons with its switch.
class Settings {
public:
    // A font that is not installed falls back to DejaVu Sans, with one warning.
    static const std::string& defaultFont();
    static void SetDefaultFont(std::string font);

    static const std::shared_ptr<const audio::AudioClip>& clickSound();
    static void SetClickSound(std::shared_ptr<const audio::AudioClip> clip);
    static bool clickSoundEnabled();
    static void SetClickSoundEnabled(bool value);
    // Through the current audio backend, when the switch is on and there is a clip.
    static void PlayClickSound(float volume = 1);

    // What text is measured with: the current draw layers' renderer, so headless and windowed widths
    // agree and each missing font is warned about once; a renderer of its own when none draws.
    static render::TextRenderer& Text();

    // Back to the defaults: no font, no click sound, the switch on.
    static void Reset();
};

}  // namespace engine::toolkit
