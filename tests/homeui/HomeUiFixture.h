#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseUIView.h"
#include "app/SoundComponent.h"
#include "app/UIManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerSettingComponent.h"
#include "engine/store/PreferenceStore.h"
#include "engine/toolkit/Root.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"

namespace homeui {

// What the test screens were told, in order: "Plain_UIView.Awake(1)", "Plain_UIView.OnEnable", ...
std::vector<std::string>& Calls();
// The calls of one screen only, without its name.
std::vector<std::string> CallsOf(const std::string& screen);
// Screen class name to the callback that throws ("Awake", "OnEnable", "OnDisable", "Update").
std::map<std::string, std::string>& Throwing();
// How often the fixture package's binder ran.
int& BinderRuns();

// Every test screen: records its callbacks, throws where Throwing() says.
class TestView : public GameMain::BaseUIView {
public:
    void OnLanguage() override;
    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UpdateBySecond() override;
    void OnBlur(bool blur) override;

    int updates = 0;
    int seconds = 0;

private:
    void Record(const std::string& what);
    void MaybeThrow(const std::string& callback) const;
};

// A temporary resource root holding the shipped tables and sounds and the fixture packages in
// "UIPackage"; a harness over it with a toolkit root, a settings store in a temporary SQLite file, the
// sound component, the language table and the manager.
class HomeUiTest : public ::testing::Test {
protected:
    HomeUiTest();
    ~HomeUiTest() override;

    // Makes the manager's object, which wakes it.
    GameMain::UIManager& WakeManager();
    GameMain::UIManager& Manager() { return *manager; }
    TestView* Open(const std::string& screen, const std::any& pramData = {});
    TestView* View(const std::string& screen);
    // The component's instance id, or 0 without one.
    int ComponentId(const std::string& screen);

    engine::store::testing::TempFolder resources;
    std::filesystem::path previousRoot;
    engine::store::testing::TempFolder storeFolder;
    support::HeadlessApp app;
    std::unique_ptr<engine::toolkit::Root> root;
    std::unique_ptr<engine::store::PreferenceStore> store;
    PlayerSettingComponent* settings = nullptr;
    SoundComponent* sound = nullptr;
    LanguageDataComponent* language = nullptr;
    GameMain::UIManager* manager = nullptr;
};

}  // namespace homeui
