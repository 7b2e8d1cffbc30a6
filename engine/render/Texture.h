#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlPointers.h"

namespace engine::render {

// Pixels in memory (RGBA, 8 bits a channel), decoded from a PNG or SVG or made in code. Needs no window:
// headless code reads sizes and pixels; the window backend uploads a copy on first use and again after
// each Apply. The pixel calls count rows from the bottom, as the game's code does.
class Texture {
public:
    // Larger requests are refused: no texture the game draws comes near it.
    static constexpr int MaxSize = 8192;

    // A texture of the given size filled with one colour; null with an error for a size out of range.
    static std::unique_ptr<Texture> Create(int width, int height, core::Color fill = core::Color::Clear());
    // Decodes a PNG (or any format SDL_image reads) or an SVG file. An SVG is rasterised to fit
    // width x height keeping its aspect ratio (0 for either: from the other, or the SVG's own size);
    // other formats keep their own size. Null with an error naming the file when it cannot be read.
    static std::unique_ptr<Texture> Load(const std::string& path, int width = 0, int height = 0);
    // The same from bytes in memory (a bundle entry); `name` is only for messages.
    static std::unique_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name,
                                           int width = 0, int height = 0);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;

    // (0, 0) is the bottom-left pixel. Reads outside the texture clamp to its edge; writes outside it
    // are ignored.
    core::Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, core::Color color);
    // Every pixel, bottom row first, left to right.
    std::vector<core::Color> GetPixels() const;
    // Needs exactly Width() x Height() colours in the same order; else an error and nothing changes.
    bool SetPixels(std::span<const core::Color> pixels);
    // Publishes the pixel writes: a backend that uploaded the texture uploads it again.
    void Apply();

    // Unique for the run, never reused, so a backend can key its uploads by it.
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    // Expires when the texture is destroyed, so a backend can drop its upload.
    std::weak_ptr<const void> Lifetime() const { return lifetime; }
    // Top row first, as SDL keeps it; for backends.
    const SDL_Surface& Surface() const { return *surface; }

private:
    explicit Texture(SurfacePtr surface);

    std::uint32_t* Row(int rowFromTop) const;

    SurfacePtr surface;
    std::uint64_t id;
    std::uint64_t version = 0;
    std::shared_ptr<const char> lifetime;
};

}  // namespace engine::render
