/*
 * Reads a bundle already held in memory and serves its entries by path. Parse walks the header and
 * index with a bounds-checked Reader, checks where the blobs lie, then builds the object and fills
 * two maps, one by full name and one by name without extension; the first fault discards
 * everything. Lookups go through Find and lead to positions in the one byte vector the bundle
 * owns. Parse does not undo the inverted prefix itself, so InvertPrefix has to run first on stored
 * bytes.
 */
#include "engine/core/AssetBundle.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AssetBundleCreateRequest.h"
#include "engine/core/BundlePrefix.h"
#include "engine/core/Log.h"

namespace engine::core {

namespace {

// Cursor over bytes it does not own. position never passes bytes.size(), which keeps the
// subtractions below from wrapping around.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    bool Read(std::uint64_t& value, int width) {
        if (bytes.size() - position < static_cast<std::size_t>(width)) return false;
        value = 0;
        // Lowest byte first: the bytes 05 01 give 0x05 | 0x01 << 8 = 261.
        for (int i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes[position + i]) << (8 * i);
        position += static_cast<std::size_t>(width);
        return true;
    }
    bool ReadText(std::string& text, std::size_t length) {
        if (bytes.size() - position < length) return false;
        text.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
        position += length;
        return true;
    }
    std::size_t Position() const { return position; }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::string Normalize(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace

void AssetBundle::InvertPrefix(std::span<std::uint8_t> bytes) {
    const std::size_t count = std::min(bytes.size(), BundleInvertedPrefix);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
}

bool AssetBundle::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
    // control characters. A '\' is refused because Find turns it into '/' and could not match such
    // a name.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':';
    });
}

std::string AssetBundle::EntryKey(std::string_view name) {
    std::string key = Normalize(name);
    const std::size_t slash = key.rfind('/');
    const std::size_t dot = key.rfind('.');
    // A dot counts only inside the last part: "ui/menu.json" becomes "ui/menu", but "v1.2/readme"
    // stays whole, as its dot (2) comes before the slash (4). Only the last extension goes:
    // "a.tar.gz" gives "a.tar".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) key.erase(dot);
    return key;
}

std::unique_ptr<AssetBundle> AssetBundle::Parse(std::vector<std::uint8_t> bytes, std::string_view name) {
    auto fail = [&](const std::string& why) {
        Log::Error("Asset bundle " + std::string(name) + " cannot be read: " + why);
        return std::unique_ptr<AssetBundle>();
    };
    Reader reader(bytes);
    std::string magic;
    std::uint64_t version = 0;
    std::uint64_t count = 0;
    if (!reader.ReadText(magic, Magic.size()) || magic != Magic) return fail("not a bundle (wrong magic)");
    if (!reader.Read(version, 4) || version != Version)
        return fail("unsupported version " + std::to_string(version));
    if (!reader.Read(count, 4)) return fail("the header is cut short");
    // Each index entry takes at least 18 bytes: a count beyond that is a broken index.
    if (count > (bytes.size() - reader.Position()) / 18) return fail("the index runs past the end");

    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t length = 0;
        Entry entry;
        if (!reader.Read(length, 2) || !reader.ReadText(entry.name, length) || !reader.Read(entry.offset, 8) ||
            !reader.Read(entry.size, 8))
            return fail("the index runs past the end");
        if (!IsSafeEntryName(entry.name)) return fail("unsafe entry name \"" + entry.name + "\"");
        entries.push_back(std::move(entry));
    }
    const std::uint64_t indexEnd = reader.Position();
    // Pointers into entries, which must not grow or be moved from while these are in use.
    std::vector<const Entry*> byOffset;
    for (const Entry& entry : entries) {
        // The offset is tested first so that the subtraction cannot wrap, while offset + size
        // could overflow for a huge size. In a 100-byte file, an entry at 90 may have at most 10
        // bytes.
        if (entry.offset < indexEnd || entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset)
            return fail("entry \"" + entry.name + "\" lies outside the file");
        byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    // In offset order it is enough to compare neighbours. The sum cannot overflow, as both values
    // were held against the file size above.
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1]->offset + byOffset[i - 1]->size > byOffset[i]->offset)
            return fail("entries \"" + byOffset[i - 1]->name + "\" and \"" + byOffset[i]->name + "\" overlap");

    std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::string(name), std::move(bytes)));
    for (Entry& entry : entries) {
        const std::string key = EntryKey(entry.name);
        // Both maps store the index the entry is about to get in the bundle. "a.png" and "a.txt"
        // collide here, since both have the key "a"; the half-filled bundle is then destroyed on
        // return.
        if (bundle->byName.count(entry.name) != 0 || bundle->byKey.count(key) != 0)
            return fail("duplicate entry name \"" + entry.name + "\"");
        bundle->byName.emplace(entry.name, bundle->entries.size());
        bundle->byKey.emplace(key, bundle->entries.size());
        bundle->entries.push_back(std::move(entry));
    }
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                           std::string name) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    Application* application = Application::Current();
    if (application == nullptr) {
        // With no frame loop to wait for, the request is already done when the caller gets it.
        request->Finish(Parse(std::move(bytes), name));
        return request;
    }
    // Read at the start of the next frame, so the caller's routine resumes on a later frame.
    auto id = std::make_shared<int>(0);
    *id = application->AddFrameSystem(
        FrameStage::Input, [request, id, name = std::move(name), bytes = std::move(bytes)]() mutable {
            if (request->isDone()) return;
            // The id comes through a shared int because AddFrameSystem returns it only after this
            // lambda has been built.
            if (Application* running = Application::Current()) running->RemoveFrameSystem(*id);
            request->Finish(Parse(std::move(bytes), name));
        });
    return request;
}

AssetBundle::AssetBundle(std::string name, std::vector<std::uint8_t> bytes)
    : bundleName(std::move(name)), data(std::move(bytes)) {}

std::vector<std::string> AssetBundle::Names() const {
    std::vector<std::string> names;
    for (const auto& [entryName, index] : byName) names.push_back(entryName);
    return names;
}

const AssetBundle::Entry* AssetBundle::Find(std::string_view path) const {
    const std::string normalized = Normalize(path);
    // The full name wins over the key: with entries "a.b" and "a.b.c", whose keys are "a" and
    // "a.b", the path "a.b" gives the first. The path keeps its extension, so "a.x" finds neither.
    if (auto found = byName.find(normalized); found != byName.end()) return &entries[found->second];
    if (auto found = byKey.find(normalized); found != byKey.end()) return &entries[found->second];
    return nullptr;
}

bool AssetBundle::Contains(std::string_view path) const { return Find(path) != nullptr; }

std::optional<std::span<const std::uint8_t>> AssetBundle::LoadBytes(std::string_view path) const {
    const Entry* entry = Find(path);
    if (entry == nullptr) return std::nullopt;
    // A view into data, not a copy: it is valid only while the bundle lives. An empty entry gives
    // an empty span, not none.
    return std::span<const std::uint8_t>(data.data() + entry->offset, entry->size);
}

std::optional<std::string> AssetBundle::LoadText(std::string_view path) const {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Drops the UTF-8 byte order mark, which would otherwise stay as three stray bytes before the
    // text.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<std::string> AssetBundle::EntryName(std::string_view path) const {
    const Entry* entry = Find(path);
    if (entry == nullptr) return std::nullopt;
    return entry->name;
}

}  // namespace engine::core
