#pragma once

namespace startup {

// The scene the program starts in, which stays for the whole run.
class StartupScene {
public:
    static constexpr const char* Name = "Startup";
    static void Register();
};

}  // namespace startup
