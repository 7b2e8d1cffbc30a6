#pragma once

// The play scene, loaded additively over the start-up scene by the home procedure: the play canvas
// rig with its managers, the entry that starts the scene, and under `windows` the play window and
// the eight popups.
class VellomarScene {
public:
    static constexpr const char* Name = "Vellomar";
    // Registering again replaces the builder.
    static void Register();
};
