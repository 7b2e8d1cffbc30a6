#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/PackageSource.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Settings.h"
#include "tests/support/HeadlessApp.h"

namespace toolkit_test {

inline std::filesystem::path Fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Named blobs held in memory, as an asset bundle would serve them.
class MemorySource final : public engine::toolkit::PackageSource {
public:
    explicit MemorySource(std::map<std::string, std::string> blobs) : blobs(std::move(blobs)) {}

    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : blobs) names.push_back(name);
        return names;
    }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        const auto found = blobs.find(std::string(name));
        if (found == blobs.end()) return std::nullopt;
        return std::vector<std::uint8_t>(found->second.begin(), found->second.end());
    }
    std::string Describe() const override { return "memory"; }

private:
    std::map<std::string, std::string> blobs;
};

// The headless program with a toolkit root; packages, registrations and settings are cleared after.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() : root(std::make_unique<engine::toolkit::Root>()) {}
    ~ToolkitTest() override {
        root.reset();
        engine::toolkit::Package::RemoveAllPackages();
        engine::toolkit::ObjectFactory::Clear();
        engine::toolkit::Settings::Reset();
    }

    // A package from a description given in the test, with any other blobs it needs.
    engine::toolkit::Package* AddJson(const std::string& description, std::map<std::string, std::string> blobs = {}) {
        blobs["Test_desc.json"] = description;
        return engine::toolkit::Package::AddPackage(std::make_shared<MemorySource>(std::move(blobs)));
    }

    // The two fixture packages, from the resource folder.
    void AddFixtures() {
        engine::core::Resources::SetRoot(Fixtures());
        ASSERT_NE(engine::toolkit::Package::AddPackage("Basics"), nullptr);
        ASSERT_NE(engine::toolkit::Package::AddPackage("Screens"), nullptr);
    }

    support::HeadlessApp app;
    std::unique_ptr<engine::toolkit::Root> root;
};

}  // namespace toolkit_test
