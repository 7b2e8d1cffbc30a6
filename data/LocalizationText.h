#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/LocalizationBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::ugui {
class Text;
}

// Shows the localised text of a key, with a prefix and a suffix, the inserted value in place of
// {0}, and "\n" (backslash, n) as a line break. A text that is no one-argument format logs the key
// and leaves the shown text as it was.
class LocalizationText : public LocalizationBehaviour {
public:
    LocalizationText();
    ~LocalizationText() override;

    std::string key;
    std::string prefix;
    std::string suffix;
    // A format wrapping the inserted value ("<color=#fff>{0}</color>"); empty inserts it bare.
    std::string insertRich;
    std::optional<std::string> insertText;

    const std::string& Key() const { return key; }
    const std::string& Prefix() const { return prefix; }
    const std::string& Suffix() const { return suffix; }
    // A changed value is kept and shown; an equal one changes nothing.
    void SetKey(std::string_view value);
    void SetPrefix(std::string_view value);
    void SetSuffix(std::string_view value);
    void SetInsertText(std::string_view value);
    // insertText, wrapped by insertRich when that is set; none while nothing is inserted.
    std::optional<std::string> InsertText() const;

    void RefreshDisplay() override;

protected:
    void Awake() override;

private:
    void Change(std::string& field, std::string_view value);

    engine::core::Ref<engine::ugui::Text> text;
};
