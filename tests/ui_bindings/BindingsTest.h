/*
 * Sets up a headless program with a toolkit root for binding tests and turns JSON descriptions
 * into toolkit packages. A description comes from a fixture file or from JSON built in the test,
 * is dumped to text, and is handed to the package through an in-memory source. Packages and
 * factory registrations are global to the process, so the fixture clears them when it is
 * destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/PackageSource.h"
#include "engine/toolkit/Root.h"
#include "tests/support/HeadlessApp.h"

namespace bindings_test {

// Found from the path this header was compiled under, so it points into the source tree and not
// the build output.
inline std::filesystem::path Fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// A file that cannot be opened gives an empty string, which ReadJson then fails to parse with an
// exception.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::ordered_json ReadJson(const std::filesystem::path& path) {
    return nlohmann::ordered_json::parse(ReadText(path));
}

// One description held in memory, as a bundle would serve it.
class MemorySource final : public engine::toolkit::PackageSource {
public:
    MemorySource(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}

    std::vector<std::string> Names() const override { return {name}; }
    // Any name but the stored one counts as absent.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view wanted) const override {
        if (wanted != name) return std::nullopt;
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    std::string Describe() const override { return "memory"; }

private:
    std::string name;
    std::string text;
};

// The headless program with a toolkit root; packages and registrations are cleared after each test.
class BindingsTest : public ::testing::Test {
protected:
    BindingsTest() : root(std::make_unique<engine::toolkit::Root>()) {}
    ~BindingsTest() override {
        // The root goes while packages and the app still exist; app, being a member, outlives this
        // body.
        root.reset();
        engine::toolkit::Package::RemoveAllPackages();
        engine::toolkit::ObjectFactory::Clear();
    }

    static engine::toolkit::Package* AddDescription(const nlohmann::ordered_json& description) {
        // A description named "Shop" is served as "Shop_desc.json"; one without a name throws.
        return engine::toolkit::Package::AddPackage(std::make_shared<MemorySource>(
            description.at("name").get<std::string>() + "_desc.json", description.dump()));
    }
    static engine::toolkit::Package* AddFixture(const std::string& name) {
        return AddDescription(ReadJson(Fixtures() / (name + "_desc.json")));
    }

    support::HeadlessApp app;
    std::unique_ptr<engine::toolkit::Root> root;
};

}  // namespace bindings_test
