#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentRuleSet.h"

// The content rules the two UI packages keep towards the tables and the code: every picture the code
// shows by name from the tables (prop, shop, chest, card, frame, theme, tile and flag pictures, and the
// fixed prop and lives pictures) is an image item of the game package; every image item has its file
// in the game bundle; every text key set as custom data on a package element has a localised row; and
// a localised loader's texts, which it shows as game package items, name items.
class PackageRules : public ContentRuleSet {
public:
    struct Picture {
        std::string what;  // where the code composes the name
        std::string name;
    };

    explicit PackageRules(std::filesystem::path assets);

    std::string_view Name() const override { return "packages"; }
    void Check(ContentReport& report) const override;

    // The picture names the code composes from the tables under the resource root that is set.
    static std::vector<Picture> CodePictures();

    static std::filesystem::path GameDescription(const std::filesystem::path& assets);
    static std::filesystem::path LoadingDescription(const std::filesystem::path& assets);

private:
    std::filesystem::path assets;
};
