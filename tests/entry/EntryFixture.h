/*
 * Tests of the whole game start from this fixture, which builds the harness with the full game on
 * and puts the resource root back afterwards. The free functions look up the running procedures
 * and the elements on screen through GameEntry, and answer null while the component they need is
 * missing, so they can be polled from the first frame on. FolderCopy gives a test files of its own
 * to remove.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameEntry.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "app/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/net/StreamingAssets.h"
#include "engine/toolkit/Component.h"
#include "tests/store/TempFolder.h"
#include "tests/support/HeadlessApp.h"

namespace entry_testing {

inline std::filesystem::path ShippedResources() {
    // The environment variable wins; without it the path built into the program is used.
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    return std::filesystem::path(assets ? assets : VELLOMAR_SOURCE_ASSETS) / "Resources";
}

// A copy of a shipped folder that a test may thin out.
class FolderCopy {
public:
    explicit FolderCopy(const std::filesystem::path& from) {
        std::filesystem::copy(from, folder.Path(), std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& Path() const { return folder.Path(); }
    void Remove(const std::filesystem::path& relative) const { std::filesystem::remove(folder.Path() / relative); }

private:
    engine::store::testing::TempFolder folder;
};

// The current procedure as a T, or null when another kind is current, so it doubles as a test for
// which procedure is running.
template <class T>
T* Current() {
    engine::framework::ProcedureComponent* procedures = GameEntry::Procedure();
    return procedures != nullptr ? dynamic_cast<T*>(procedures->CurrentProcedure()) : nullptr;
}

// Unlike Current, this asks for the loading procedure whether or not it is current, so its
// progress can still be read after the change to the main screen.
inline ProcedureLoading* Loading() {
    engine::framework::ProcedureComponent* procedures = GameEntry::Procedure();
    return procedures != nullptr ? procedures->GetProcedure<ProcedureLoading>() : nullptr;
}

// The first element of the tree whose text is `text`; null when none is.
inline const engine::toolkit::Element* FindText(const engine::toolkit::Element& element, std::string_view text) {
    // An element is tested before its children, depth first, so a parent with the text wins over a
    // child with the same text.
    if (element.text() == text) return &element;
    if (const auto* component = dynamic_cast<const engine::toolkit::Component*>(&element))
        for (int i = 0; i < component->numChildren(); ++i)
            if (const auto* found = FindText(component->GetChildAt(i), text)) return found;
    return nullptr;
}

// The whole game over the harness: the start-up scene is loaded when the harness is made, and
// nothing has run a frame yet.
class EntryTest : public ::testing::Test {
protected:
    static support::HeadlessApp::Options GameOptions(std::string resourceRoot = {}) {
        support::HeadlessApp::Options options;
        options.fullGame = true;
        options.resourceRoot = std::move(resourceRoot);
        return options;
    }

    // Members are built in the order they are declared: previousRoot must be read before the
    // harness is made with a resource root of its own.
    explicit EntryTest(std::string resourceRoot = {})
        : previousRoot(engine::core::Resources::Root()),
          app(std::make_unique<support::HeadlessApp>(GameOptions(std::move(resourceRoot)))) {}
    ~EntryTest() override {
        // The harness goes first, while its own resource root is still set, and only then is the
        // old root restored.
        app.reset();
        engine::core::Resources::SetRoot(previousRoot);
    }

    support::HeadlessApp& App() { return *app; }

    // Until the home procedure stands with its main screen showing and the backdrop hidden.
    bool RunToMain(double limitSeconds = 20) {
        return app->RunUntil(
            [] {
                GameMain::UIManager* manager = GameEntry::UIManager();
                return Current<ProcedureMain>() != nullptr && manager != nullptr &&
                       manager->GetShowingUI("MainUI_UIView") != nullptr;
            },
            limitSeconds);
    }

    void DestroyService(const std::string& objectName) {
        engine::core::GameObject* object = engine::core::GameObject::Find(objectName);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(object, nullptr) << objectName;
        engine::core::Object::DestroyImmediate(object);
    }

    std::filesystem::path previousRoot;
    std::unique_ptr<support::HeadlessApp> app;
};

}  // namespace entry_testing
