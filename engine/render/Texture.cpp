/*
 * Holds an image as an RGBA surface in memory, made blank, read from a file or decoded from bytes.
 * Load reads the whole file and passes it to Decode, which checks the request, decodes, checks the
 * result's size and converts it to the one pixel format the rest relies on. Pixel calls flip the
 * row number and reach memory through Row. They do not touch the version, so a caller that changes
 * pixels must call Apply afterwards for a backend to notice.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace engine::render {

namespace {

std::uint64_t NextId() {
    // Atomic, so textures made on different threads still get different ids. Counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool SizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= Texture::MaxSize && height <= Texture::MaxSize;
}

std::uint8_t ToByte(float channel) {
    // Clamps before scaling, so 1.7 gives 255 and -0.2 gives 0. Rounding takes 0.5, which scales
    // to 127.5, up to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// SDL_PIXELFORMAT_RGBA32 keeps the bytes in R, G, B, A order whatever the machine's byte order.
std::uint32_t Pack(core::Color c) {
    const std::uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    std::uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}

// Undoes Pack to the nearest of 256 steps: 0.5 is stored as 128 and read back as about 0.502.
core::Color Unpack(std::uint32_t packed) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &packed, 4);
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

}  // namespace

// The texture keeps the sole strong pointer to the lifetime token and hands out weak ones, so
// those expire with it.
Texture::Texture(SurfacePtr surface_)
    : surface(std::move(surface_)), id(NextId()), lifetime(std::make_shared<const char>()) {}

Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::Create(int width, int height, core::Color fill) {
    if (!SizeInRange(width, height)) {
        core::Log::Error("texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                         " is out of range (1 to " + std::to_string(MaxSize) + ")");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        core::Log::Error(std::string("texture: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> texture(new Texture(std::move(surface)));
    const std::uint32_t packed = Pack(fill);
    // Filled row by row, because a surface's rows may be longer in memory than width times four
    // bytes.
    for (int row = 0; row < height; ++row) std::fill_n(texture->Row(row), width, packed);
    return texture;
}

std::unique_ptr<Texture> Texture::Load(const std::string& path, int width, int height) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        core::Log::Error("texture: cannot open '" + path + "'");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes, path, width, height);
}

std::unique_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string_view name, int width,
                                         int height) {
    const std::string label(name);
    // Zero passes, as it means no size was asked for on that side; only negative or oversized
    // requests stop here.
    if (width < 0 || height < 0 || width > MaxSize || height > MaxSize) {
        core::Log::Error("texture: '" + label + "': requested size " + std::to_string(width) + "x" +
                         std::to_string(height) + " is out of range");
        return nullptr;
    }
    if (bytes.empty()) {
        core::Log::Error("texture: '" + label + "' is empty");
        return nullptr;
    }
    // SDL takes the length as an int, so a larger count would be cut short by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        core::Log::Error("texture: '" + label + "' is too large to decode");
        return nullptr;
    }
    // The stream reads straight from the caller's bytes without copying them, so they must stay
    // alive until it is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        core::Log::Error("texture: '" + label + "': " + SDL_GetError());
        return nullptr;
    }
    SurfacePtr decoded;
    // Chosen by content, not by name, so an SVG from a bundle entry without an extension is still
    // recognised. The requested size is used in this branch only.
    if (IMG_isSVG(source))
        decoded.reset(width > 0 || height > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadSVG_RW(source));
    else
        decoded.reset(IMG_Load_RW(source, 0));
    // The loaders leave the stream open, so it is closed once here, whether or not decoding
    // worked.
    SDL_RWclose(source);
    if (!decoded) {
        core::Log::Error("texture: cannot decode '" + label + "': " + IMG_GetError());
        return nullptr;
    }
    // Checked after decoding too, since a file's own size is not known before then and may exceed
    // the limit.
    if (!SizeInRange(decoded->w, decoded->h)) {
        core::Log::Error("texture: '" + label + "' is " + std::to_string(decoded->w) + "x" +
                         std::to_string(decoded->h) + ", out of range");
        return nullptr;
    }
    // Row, Pack and Unpack treat each pixel as one 32-bit value in R, G, B, A byte order, so
    // palette and 24-bit images must be converted first.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        core::Log::Error("texture: cannot convert '" + label + "': " + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(std::move(converted)));
}

int Texture::Width() const { return surface->w; }
int Texture::Height() const { return surface->h; }

// Pitch counts bytes, so the offset is added to a byte pointer before the cast to pixels. The row
// is not checked: callers must pass 0 to Height() - 1.
std::uint32_t* Texture::Row(int rowFromTop) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(rowFromTop) * surface->pitch);
}

core::Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    // Turns a row counted from the bottom into one from the top: in a texture 4 high, y 0 is
    // surface row 3.
    return Unpack(Row(Height() - 1 - y)[x]);
}

void Texture::SetPixel(int x, int y, core::Color color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    Row(Height() - 1 - y)[x] = Pack(color);
}

std::vector<core::Color> Texture::GetPixels() const {
    std::vector<core::Color> pixels;
    // Widened before multiplying, so the product is not worked out as an int.
    pixels.reserve(static_cast<std::size_t>(Width()) * Height());
    for (int y = 0; y < Height(); ++y) {
        const std::uint32_t* row = Row(Height() - 1 - y);
        for (int x = 0; x < Width(); ++x) pixels.push_back(Unpack(row[x]));
    }
    return pixels;
}

bool Texture::SetPixels(std::span<const core::Color> pixels) {
    const std::size_t expected = static_cast<std::size_t>(Width()) * Height();
    // Checked before the first write, because the loop below advances through the input with no
    // end test of its own.
    if (pixels.size() != expected) {
        core::Log::Error("texture: SetPixels got " + std::to_string(pixels.size()) + " colours for a " +
                         std::to_string(Width()) + "x" + std::to_string(Height()) + " texture");
        return false;
    }
    auto next = pixels.begin();
    for (int y = 0; y < Height(); ++y) {
        std::uint32_t* row = Row(Height() - 1 - y);
        // In a 2x2 texture the first two colours land in surface row 1 and the next two in row 0.
        for (int x = 0; x < Width(); ++x) row[x] = Pack(*next++);
    }
    return true;
}

// One call covers any number of writes before it, so a batch of SetPixel calls needs just one
// upload.
void Texture::Apply() { ++version; }

}  // namespace engine::render
