#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentRuleSet.h"

// The content rule that every picture the play scene and the game package compose from the tables and
// the code exists: the sprite sets under the resource root, and the game package's pictures in
// assets/Bundles/gameui (a file there, or an entry its bundle.json lists).
class ArtRules : public ContentRuleSet {
public:
    struct Picture {
        std::string what;  // where the game composes the name
        std::string name;
        std::optional<std::filesystem::path> file;
        int width = 0;  // native size in design units; 0 where any size serves
        int height = 0;
    };

    static constexpr int TileSize = 136;

    explicit ArtRules(std::filesystem::path assets);

    std::string_view Name() const override { return "art"; }
    void Check(ContentReport& report) const override;

    // Every composed name with the file it resolves to, if any. Kinds run from 1 to the larger of 27 (the
    // editor's play-test deals 1 to 27) and the last kind of TileGroupConfig.
    std::vector<Picture> ComposedNames() const;

private:
    std::filesystem::path assets;
};
