#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "play/LevelInfo.h"

// The one way a stage file is read, by the play window, the editor's board and the checker: the
// text resource "Level/" + the number in at least five digits, parsed, validated and cloned. A file
// that is missing, is not JSON, has a member of the wrong kind or breaks a rule of LevelValidator
// is refused whole with one error naming the file and the reason.
class LevelFile {
public:
    // 7 gives "Level/00007", 123456 gives "Level/123456".
    static std::string ResourceName(int fileNumber);

    static std::optional<LevelInfo> Load(int fileNumber);
    // Like Load but answers the reason instead of logging it.
    static std::optional<LevelInfo> Load(int fileNumber, std::string& error);
    // The same for text at hand; name is the file named in the error.
    static std::optional<LevelInfo> Parse(std::string_view text, std::string_view name, std::string& error);
};
