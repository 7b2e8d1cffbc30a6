/*
 * Checks the shipped pictures themselves: that the names composed from tables lead to drawn files,
 * that the bundle list stays inside the assets, and that tile icons are distinct, centred and
 * large enough. The fixture sets the resource root once per suite, and paths are resolved against
 * it from then on. The icon tests walk the kinds from 1 to LastKind(), loading each picture either
 * at its own size or scaled down. The last test draws a contact sheet with the real renderer,
 * saves it and reads the file back to measure its cells.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ArtRules.h"
#include "app/GamePackagePictures.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Quad.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using engine::core::Color;
using engine::core::Rect;
using engine::core::Resources;
using engine::render::Quad;
using engine::render::SdlRenderer;
using engine::render::Texture;

constexpr int TileSize = 136;
// The tile template's face, which the icons are drawn to sit on.
constexpr Color Face{1.0f, 0.965f, 0.898f};

// An environment variable that is set but empty counts as not set, so the source folder is used.
fs::path AssetsRoot() {
    const char* fromEnvironment = std::getenv("VELLOMAR_ASSETS");
    return fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::path(VELLOMAR_SOURCE_ASSETS);
}

// The failure is recorded without stopping, since a fatal check cannot be used in a function that
// returns a value. The empty array lets the caller's loop end at once while the test still fails.
nlohmann::ordered_json Rows(const std::string& table) {
    auto json = Resources::LoadJson("Jsons/" + table);
    if (!json || !json->contains("data") || !(*json)["data"].is_array()) {
        ADD_FAILURE() << "table " << table << " is missing or has no data";
        return nlohmann::ordered_json::array();
    }
    return (*json)["data"];
}

// Every kind the game can deal: the editor's play-test deals 1 to 27, the tables up to their last kind.
int LastKind() {
    // 27 is a floor, not a default: a table ending at 20 still gives 27, one ending at 30 gives
    // 30. A row without an id counts as 0 and changes nothing.
    int last = 27;
    for (const auto& row : Rows("TileGroupConfig")) last = std::max(last, row.value("id", 0));
    return last;
}

std::string TileName(int kind) { return "方块图标" + std::to_string(kind); }

std::optional<fs::path> Sprite(const std::string& path) { return Resources::ResolveFile(path, {".svg", ".png"}); }

using Package = GamePackagePictures;
using Picture = ArtRules::Picture;

// A picture can load without error and still be fully transparent; at least one pixel more than
// half opaque is asked for.
bool AnyInk(const Texture& texture) {
    const auto pixels = texture.GetPixels();
    return std::any_of(pixels.begin(), pixels.end(), [](const Color& c) { return c.a > 0.5f; });
}

// The icon laid on the face, as the board shows it.
Color OnFace(const Color& c) { return Color::Lerp(Face, {c.r, c.g, c.b, 1}, c.a); }

// The weights add up to 1, so grey stays on the same 0 to 1 scale as the channels and one
// threshold serves both.
float Grey(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class ArtTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, and for the derived suite too, so tests can
    // resolve names without setting the root themselves.
    static void SetUpTestSuite() { Resources::SetRoot(AssetsRoot() / "Resources"); }

    static std::vector<Picture> ComposedNames() { return ArtRules(AssetsRoot()).ComposedNames(); }
};

TEST_F(ArtTest, EveryComposedNameResolvesToADrawnPictureOfItsSize) {
    const auto pictures = ComposedNames();
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.what + " '" + picture.name + "'");
        ASSERT_FALSE(picture.name.empty());
        ASSERT_TRUE(picture.file.has_value()) << "no picture";
        const auto texture = Texture::Load(picture.file->string());
        ASSERT_TRUE(texture) << picture.file->string();
        // A width of 0 means that no size is demanded of this picture.
        if (picture.width > 0) {
            EXPECT_EQ(texture->Width(), picture.width);
            EXPECT_EQ(texture->Height(), picture.height);
        }
        EXPECT_TRUE(AnyInk(*texture)) << "draws blank";
    }
}

TEST_F(ArtTest, BundleListNamesFilesInsideTheAssetsAndShadowsNoFileOfTheFolder) {
    const Package package(AssetsRoot());
    const auto& list = package.List();
    ASSERT_TRUE(list.is_object() && list.contains("entries") && list["entries"].is_object())
        << "bundle.json is not {\"entries\": {...}}";
    // Both paths are made canonical before they are compared, so a target with \"..\" or a
    // symbolic link cannot pass by its spelling alone.
    const fs::path assets = fs::weakly_canonical(package.Assets());
    for (const auto& [name, target] : list["entries"].items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(target.is_string());
        const fs::path relative(target.get<std::string>());
        // Joining an absolute path with the / operator would throw away the assets folder on its
        // left.
        EXPECT_FALSE(relative.is_absolute());
        const fs::path file = fs::weakly_canonical(package.Assets() / relative);
        // The added slash stops a sibling folder whose name merely begins like the assets folder
        // from matching.
        EXPECT_TRUE(file.string().starts_with(assets.string() + "/")) << file;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        for (const char* extension : {".svg", ".png"})
            EXPECT_FALSE(fs::exists(package.Folder() / (name + extension))) << "a file of the folder has this name";
    }
}

class TileIconTest : public ArtTest {
protected:
    // The two lists hold one entry per pixel in the same order, so an index means the same spot in
    // both, and in any rendering of the same size.
    struct Rendering {
        int kind = 0;
        std::vector<float> grey;
        std::vector<Color> colour;
    };

    // Kinds that cannot be loaded are recorded as failures and left out, so the result can be
    // shorter than the number of kinds. That is why each rendering carries its own kind instead of
    // relying on its index.
    static std::vector<Rendering> Small(int size) {
        std::vector<Rendering> out;
        for (int kind = 1; kind <= LastKind(); ++kind) {
            const auto file = Sprite("Atlas/Square/" + TileName(kind));
            if (!file) {
                ADD_FAILURE() << "no icon for kind " << kind;
                continue;
            }
            const auto texture = Texture::Load(file->string(), size, size);
            if (!texture) {
                ADD_FAILURE() << "icon of kind " << kind << " does not load";
                continue;
            }
            Rendering rendering{kind, {}, {}};
            for (const Color& c : texture->GetPixels()) {
                // Transparent pixels take the colour of the face, so icons are compared as they
                // look on a tile and the hidden colour of clear pixels has no influence.
                rendering.colour.push_back(OnFace(c));
                rendering.grey.push_back(Grey(rendering.colour.back()));
            }
            out.push_back(std::move(rendering));
        }
        return out;
    }
};

// Two kinds a player cannot tell apart at a glance make a level unfair: at 32 x 32 every pair must
// differ on average by a tenth of full scale, in grey (for shape and lightness, so colour alone never
// carries it) and in colour.
TEST_F(TileIconTest, EveryPairOfKindsDiffersInGreyAndInColour) {
    constexpr float Needed = 0.10f;
    const auto renderings = Small(32);
    // With a kind missing, a pass over the remaining pairs would prove too little.
    ASSERT_EQ(static_cast<int>(renderings.size()), LastKind());
    // 1 is the largest difference possible, so the first pair replaces it.
    float closestGrey = 1, closestColour = 1;
    std::ostringstream failures;
    for (std::size_t a = 0; a < renderings.size(); ++a) {
        for (std::size_t b = a + 1; b < renderings.size(); ++b) {
            const auto& x = renderings[a];
            const auto& y = renderings[b];
            ASSERT_EQ(x.grey.size(), y.grey.size());
            float grey = 0, colour = 0;
            for (std::size_t i = 0; i < x.grey.size(); ++i) {
                grey += std::abs(x.grey[i] - y.grey[i]);
                colour += (std::abs(x.colour[i].r - y.colour[i].r) + std::abs(x.colour[i].g - y.colour[i].g) +
                           std::abs(x.colour[i].b - y.colour[i].b)) / 3;
            }
            // The mean runs over all pixels, equal ones included. If 256 of the 1024 pixels differ
            // by 0.4 and the rest not at all, the result is 0.1, just at the limit.
            grey /= static_cast<float>(x.grey.size());
            colour /= static_cast<float>(x.grey.size());
            closestGrey = std::min(closestGrey, grey);
            closestColour = std::min(closestColour, colour);
            // Pairs are gathered instead of failing at the first, so one run names all the icons
            // to redraw.
            if (grey < Needed || colour < Needed)
                failures << "kinds " << x.kind << " and " << y.kind << ": grey " << grey << ", colour " << colour << "\n";
        }
    }
    // Written to the test report even when the test passes, to show how much room is left.
    RecordProperty("closest_grey", std::to_string(closestGrey));
    RecordProperty("closest_colour", std::to_string(closestColour));
    EXPECT_EQ(failures.str(), "");
}

// One bold figure about 70 % of the tile, centred, leaving the face's rim free.
TEST_F(TileIconTest, EveryIconFillsAboutSeventyPercentOfTheTileAroundItsCentre) {
    for (int kind = 1; kind <= LastKind(); ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const auto file = Sprite("Atlas/Square/" + TileName(kind));
        ASSERT_TRUE(file);
        const auto texture = Texture::Load(file->string());
        ASSERT_TRUE(texture);
        // The box starts inside out. If no pixel is at least half opaque, right stays below left
        // and the check after the loops reports an empty icon.
        int left = TileSize, right = -1, bottom = TileSize, top = -1;
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                if (texture->GetPixel(x, y).a < 0.5f) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
        ASSERT_GE(right, left) << "empty icon";
        // Both edges belong to the figure, hence the + 1, and the longer side counts, so a slim
        // figure may pass by its height. Pixels 20 to 115 give 96, inside the limits of 81.6 and
        // 111.52, with the middle at 67.5 and 20 free pixels on each side.
        const int extent = std::max(right - left + 1, top - bottom + 1);
        EXPECT_GE(extent, 0.60 * TileSize);
        EXPECT_LE(extent, 0.82 * TileSize);
        EXPECT_NEAR((left + right) / 2.0, TileSize / 2.0, 12);
        EXPECT_NEAR((bottom + top) / 2.0, TileSize / 2.0, 12);
        EXPECT_GE(std::min({left, bottom, TileSize - 1 - right, TileSize - 1 - top}), 2);
    }
}

fs::path OutputFolder() {
    const char* fromEnvironment = std::getenv("VELLOMAR_TEST_OUTPUT");
    fs::path folder = fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment)
                                                          : fs::temp_directory_path() / "vellomar-art";
    fs::create_directories(folder);
    return folder;
}

// Every kind at tray size (136 design units, 68 pixels in a 540-wide window) over the first theme's
// background, then the covered tile, the gold masks with a gold icon on them, and every gold icon:
// written for a person to look at.
TEST_F(TileIconTest, ContactSheetShowsEveryKindAtTraySize) {
    // The last argument keeps a driver already chosen in the environment. It has to be set before
    // the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlRenderer::Options options;
    options.software = true;
    auto window = SdlRenderer::Create(options);
    ASSERT_TRUE(window) << "no offscreen window";

    // A missing file gives null here; the drawing loop later fails with the number of the cell.
    const auto load = [](const std::string& path) {
        const auto file = Sprite(path);
        return file ? Texture::Load(file->string()) : nullptr;
    };
    std::vector<std::vector<std::unique_ptr<Texture>>> cells;  // per cell, drawn bottom first
    for (int kind = 1; kind <= LastKind(); ++kind) {
        cells.emplace_back();
        cells.back().push_back(load("Atlas/Square/" + TileName(kind)));
    }
    // Taken before the special cells are added, because the layout needs to know where the plain
    // kinds end.
    const std::size_t kinds = cells.size();
    cells.emplace_back();
    cells.back().push_back(load("Atlas/Square/方块-问号2"));
    for (int count = 4; count >= 1; --count) {
        cells.emplace_back();
        cells.back().push_back(load("Atlas/SquareGold/Mask" + std::to_string(count)));
        cells.back().push_back(load("Atlas/SquareGold/" + TileName(count)));
    }
    for (int kind = 1; kind <= LastKind(); ++kind) {
        cells.emplace_back();
        cells.back().push_back(load("Atlas/SquareGold/" + TileName(kind)));
    }
    const auto backdrop = load("Sprites/Theme/背景1");

    constexpr int Columns = 7, Gap = 8;
    // Seven tiles and six gaps take 1000 of the 1080 units, which leaves 40 on either side.
    constexpr float Left = (1080 - Columns * TileSize - (Columns - 1) * Gap) / 2.0f;
    const auto cellRect = [&](std::size_t index) {
        // The gold rows start on a fresh row after the plain kinds.
        const std::size_t slot = index < kinds ? index : ((kinds + Columns - 1) / Columns) * Columns + index - kinds;
        return Rect{Left + static_cast<float>(slot % Columns) * (TileSize + Gap),
                    40 + static_cast<float>(slot / Columns) * (TileSize + Gap + 8), TileSize, TileSize};
    };

    window->BeginFrame({0.45f, 0.4f, 0.5f, 1});
    // The backdrop is optional: without it the sheet shows the plain clear colour.
    if (backdrop) window->DrawSprite(*backdrop, {0, 0, 1080, 1920}, Quad::FromRect({0, 0, 1080, 1920}));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Rect r = cellRect(i);
        // A darker copy 8 units further along y gives the tile its edge; rows are 152 units apart,
        // which leaves room for it and a gap.
        window->FillRect(Quad::FromRect({r.x, r.y + 8, r.width, r.height}), {0.62f, 0.5f, 0.42f, 1});
        window->FillRect(Quad::FromRect(r), Face);
        for (const auto& texture : cells[i]) {
            ASSERT_TRUE(texture) << "cell " << i << " has a picture that does not load";
            window->DrawSprite(*texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                               Quad::FromRect(r));
        }
    }
    const fs::path sheet = OutputFolder() / "tile-contact-sheet.png";
    // The picture is taken before EndFrame, while the drawn frame can still be read. The mapping
    // is fetched with it so that the cells can be found again in the saved pixels.
    ASSERT_TRUE(window->Screenshot(sheet.string()));
    const auto mapping = window->WindowMapping();
    window->EndFrame();
    std::cout << "contact sheet: " << sheet.string() << "\n";
    RecordProperty("contact_sheet", sheet.string());

    // Read back: every cell shows its picture, not a bare face.
    SDL_Surface* loaded = IMG_Load(sheet.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // This format puts red, green, blue and alpha in that byte order on any machine, which the
    // indexing below relies on. The conversion makes a new surface, so the loaded one is freed
    // right after.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> image(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0),
                                                               SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, options.width);
    EXPECT_EQ(image->h, options.height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Rect r = cellRect(i);
        // Cells are laid out in design units but the file holds window pixels; in a 540-wide
        // window a tile of 136 units covers 68 pixels.
        const auto from = mapping.DesignToWindow({r.x, r.y});
        const auto to = mapping.DesignToWindow({r.xMax(), r.yMax()});
        int inked = 0, total = 0;
        // Two pixels are left off each side so that blended edges do not count as ink.
        for (int y = static_cast<int>(from.y) + 2; y < static_cast<int>(to.y) - 2; ++y) {
            for (int x = static_cast<int>(from.x) + 2; x < static_cast<int>(to.x) - 2; ++x) {
                // Rows are found by the pitch, which is in bytes and may be larger than four times
                // the width.
                const auto* p = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                const float difference = (std::abs(p[0] / 255.0f - Face.r) + std::abs(p[1] / 255.0f - Face.g) +
                                          std::abs(p[2] / 255.0f - Face.b)) / 3;
                inked += difference > 0.1f;
                ++total;
            }
        }
        // At 68 pixels the inner area is about 64 by 64, or 4096 pixels, so more than 409 must
        // differ clearly from the face.
        EXPECT_GT(inked, total / 10) << "cell " << i << " shows nearly nothing";
    }
}

}  // namespace
