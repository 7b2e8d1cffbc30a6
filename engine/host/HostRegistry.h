#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/host/IHostActivity.h"

namespace engine::host {

// What looking up a host class gives: nothing there (no host activity, as on a device without one),
// a host, or a failure of the lookup itself.
enum class HostBinding { None, Present, Failing };

// The host activities of the process by class name, as the bridge finds them when it binds. The
// owner of a host (the composition root, the test harness) installs it and keeps it alive; a host
// that is destroyed reads as absent. Main thread only.
class HostRegistry {
public:
    struct Lookup {
        HostBinding binding = HostBinding::None;
        core::Ref<IHostActivity> host;  // set when Present
        std::string failure;            // why, when Failing
    };

    static Lookup Find(std::string_view className);

    // Installing again under a name replaces what was there.
    static void Install(std::string className, IHostActivity& host);
    // Every later lookup of the name fails with the reason.
    static void InstallFailure(std::string className, std::string reason);
    static void Remove(std::string_view className);
};

}  // namespace engine::host
