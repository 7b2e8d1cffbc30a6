#pragma once

// What the home-screen manager offers the sound component: make the toolkit's common click sound
// follow the effect switch. The manager implements it next to its framework component, so the sound
// component finds it through the framework's lookup without including the home side.
class CommonSoundSwitch {
public:
    virtual ~CommonSoundSwitch() = default;
    virtual void SetCommonSoundSwitch() = 0;
};
