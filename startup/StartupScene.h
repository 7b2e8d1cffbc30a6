#pragma once

namespace engine::store {
class PreferenceStore;
}

namespace startup {

// The scene the program starts in, which stays for the whole run: the backdrop, one object per
// service component in the order the entry looks them up (the procedure component with the three
// procedures, the loading one its entrance), and the entry itself with the backdrop as loadBG.
class StartupScene {
public:
    static constexpr const char* Name = "Startup";

    // Puts in every implementation an earlier folder's interface waits for and every registration
    // of the later folders (screens, templates, the play scene), then registers the builder over the
    // store. The store must outlive the run; Uninstall before it goes.
    static void Install(engine::store::PreferenceStore& store);
    static void Uninstall();
};

}  // namespace startup
