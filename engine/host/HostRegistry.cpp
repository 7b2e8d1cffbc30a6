/*
 * Keeps one process-wide map from class name to either a host or a failure reason, and turns a
 * lookup into None, Present or Failing. An entry whose host has been destroyed stays in the map
 * and reads as None until it is replaced or removed.
 */
#include "engine/host/HostRegistry.h"

#include <map>

namespace engine::host {

namespace {

struct Entry {
    core::Ref<IHostActivity> host;
    std::string failure;
    bool failing = false;
};

// Built on first use, so it is ready even for a caller running during static initialisation.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

HostRegistry::Lookup HostRegistry::Find(std::string_view className) {
    const auto found = Entries().find(className);
    if (found == Entries().end()) return {};
    // Tested before the host, because a failure entry also holds a null host and would otherwise
    // read as None.
    if (found->second.failing) return {HostBinding::Failing, nullptr, found->second.failure};
    if (!found->second.host) return {};
    return {HostBinding::Present, found->second.host, {}};
}

void HostRegistry::Install(std::string className, IHostActivity& host) {
    Entries().insert_or_assign(std::move(className), Entry{core::Ref<IHostActivity>(host), {}, false});
}

void HostRegistry::InstallFailure(std::string className, std::string reason) {
    Entries().insert_or_assign(std::move(className), Entry{nullptr, std::move(reason), true});
}

void HostRegistry::Remove(std::string_view className) {
    const auto found = Entries().find(className);
    if (found != Entries().end()) Entries().erase(found);
}

}  // namespace engine::host
