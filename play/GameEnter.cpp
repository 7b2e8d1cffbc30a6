/*
 * Brings up the play scene in a coroutine launched by Start, with the window shown as the last
 * step, after the build record and debug settings are in place. A missing or unparsable record
 * becomes an empty one.
 */
#include "play/GameEnter.h"

#include <memory>
#include <optional>
#include <string>

#include "app/Dbg.h"
#include "app/ResourceManager.h"
#include "app/UIFrameWork/UIManager.h"
#include "engine/core/TextAsset.h"
#include "engine/core/Waits.h"
#include "engine/input/Input.h"

void GameEnter::Start() { StartRoutine(StartCo()); }

engine::core::Routine GameEnter::StartCo() {
    co_await engine::core::EndOfFrame{};
    BuildInfo = ReadBuildInfo();
    Dbg::EnableProfile = false;
    Dbg::DebugLevel = Dbg::DEBUGLEVEL::DEBUG;
    if (engine::input::Input* input = engine::input::Input::Current()) input->SetMultiTouchEnabled(false);
    // The play window shows even without a build record: nothing in play reads it.
    UIFrameWork::UIManager::Instance().ShowWindow(FirstWindow);
}

BuildInfo GameEnter::ReadBuildInfo() {
    std::shared_ptr<engine::core::TextAsset> text = ResourceManager::LoadResource<engine::core::TextAsset>(BuildInfoPath);
    if (!text) return {};
    std::string error;
    // The leading :: is needed, as inside the class BuildInfo names the static record and not the
    // type.
    std::optional<::BuildInfo> record = JsonRecord::Parse<::BuildInfo>(text->text(), error);
    if (!record) {
        Dbg::LogError(std::string("BuildInfo unreadable: ") + error);
        return {};
    }
    return *record;
}
