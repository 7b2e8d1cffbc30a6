/*
 * Loads the build record as a text resource and parses it into the two page addresses. A failure
 * at either step is logged and gives a default record, so a caller only has to test for an empty
 * address.
 */
#include "meta/SettingPages.h"

#include <memory>
#include <optional>

#include "app/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"

SettingPages SettingPages::Read() {
    const std::shared_ptr<engine::core::TextAsset> text = ResourceManager::LoadResource<engine::core::TextAsset>(ResourcePath);
    if (!text) {
        engine::core::Log::Error("SettingPages: no build record, the web pages stay unset");
        return {};
    }
    std::string error;
    std::optional<SettingPages> pages = JsonRecord::Parse<SettingPages>(text->text(), error);
    if (!pages) {
        engine::core::Log::Error("SettingPages: build record unreadable: " + error);
        return {};
    }
    return *pages;
}
