/*
 * Walks an Ogg file page by page and works out channels, frequency and length from the page
 * headers and the first packet. For each page Probe checks the header, the segment table, the
 * total size and then the checksum, so that nothing is read beyond the bytes given. The first page
 * fixes the stream's serial number, and later pages with that number move the length forward.
 */
#include "engine/audio/OggVorbis.h"

#include <array>
#include <cstring>

namespace engine::audio {

namespace {

constexpr std::size_t PageHeaderSize = 27;
constexpr std::size_t ChecksumOffset = 22;
// Type byte, "vorbis", version, channels, frequency, three bitrates, block sizes and framing byte:
// 1 + 6 + 4 + 1 + 4 + 12 + 1 + 1 = 30.
constexpr std::size_t IdentificationSize = 30;
constexpr std::uint8_t FirstPageFlag = 0x02;
// Ogg's mark for a page on which no packet ends.
constexpr std::int64_t NoGranule = -1;

// Built byte by byte, so neither alignment nor the host's byte order matters.
std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int64_t ReadLe64(const std::uint8_t* p) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ReadLe32(p)) |
                                     static_cast<std::uint64_t>(ReadLe32(p + 4)) << 32);
}

// The Ogg checksum: CRC-32 with polynomial 0x04c11db7, most significant bit first, no reflection.
const std::array<std::uint32_t, 256>& ChecksumTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i << 24;
            for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04c11db7u : value << 1;
            entries[i] = value;
        }
        return entries;
    }();
    return table;
}

// The page's checksum, taken with its own checksum field read as zero.
std::uint32_t PageChecksum(std::span<const std::uint8_t> page) {
    const auto& table = ChecksumTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        std::uint8_t byte = (i >= ChecksumOffset && i < ChecksumOffset + 4) ? 0 : page[i];
        // The top byte of the running value picks the table entry, which takes in one byte of the
        // page per step.
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

bool ReadIdentification(std::span<const std::uint8_t> body, OggVorbis::Info& info) {
    if (body.size() < IdentificationSize || body[0] != 1 || std::memcmp(body.data() + 1, "vorbis", 6) != 0)
        return false;
    const std::uint32_t version = ReadLe32(body.data() + 7);
    const int channels = body[11];
    const std::uint32_t frequency = ReadLe32(body.data() + 12);
    const bool framed = (body[29] & 1) != 0;
    // The upper limit lets the frequency fit an int.
    if (version != 0 || channels == 0 || frequency == 0 || frequency > 0x7fffffffu || !framed) return false;
    info.channels = channels;
    info.frequency = static_cast<int>(frequency);
    return true;
}

}  // namespace

std::optional<OggVorbis::Info> OggVorbis::Probe(std::span<const std::uint8_t> bytes, std::string& whyNot) {
    Info info;
    bool opened = false;
    std::uint32_t serial = 0;
    std::int64_t lastGranule = NoGranule;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::string where = " at byte " + std::to_string(at);
        const std::size_t left = bytes.size() - at;
        const std::uint8_t* page = bytes.data() + at;
        if (left < PageHeaderSize || std::memcmp(page, "OggS", 4) != 0) {
            whyNot = left < PageHeaderSize ? "the page" + where + " is cut short" : "no Ogg page" + where;
            return std::nullopt;
        }
        if (page[4] != 0) {
            whyNot = "the page" + where + " has an unknown version";
            return std::nullopt;
        }
        const std::size_t segments = page[26];
        // The segment table has to be present before its entries can be summed below.
        if (left < PageHeaderSize + segments) {
            whyNot = "the page" + where + " is cut short";
            return std::nullopt;
        }
        std::size_t bodySize = 0;
        // With segment lengths 255 and 10 the body is 265 bytes and the page 27 + 2 + 265 = 294.
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[PageHeaderSize + i];
        const std::size_t pageSize = PageHeaderSize + segments + bodySize;
        if (left < pageSize) {
            whyNot = "the page" + where + " is cut short";
            return std::nullopt;
        }
        if (PageChecksum(bytes.subspan(at, pageSize)) != ReadLe32(page + ChecksumOffset)) {
            whyNot = "the checksum of the page" + where + " does not match";
            return std::nullopt;
        }
        const std::uint32_t pageSerial = ReadLe32(page + 14);
        if (!opened) {
            if (!(page[5] & FirstPageFlag) ||
                !ReadIdentification(bytes.subspan(at + PageHeaderSize + segments, bodySize), info)) {
                whyNot = "it does not start a Vorbis stream";
                return std::nullopt;
            }
            opened = true;
            serial = pageSerial;
        } else if (pageSerial == serial) {
            // A page without a granule keeps the last known position; pages with another serial
            // still had to pass the checks above.
            const std::int64_t granule = ReadLe64(page + 6);
            if (granule != NoGranule) lastGranule = granule;
        }
        at += pageSize;
    }
    if (!opened) {
        whyNot = "it is empty";
        return std::nullopt;
    }
    // Catches both a stream with no later granule, still at -1, and one whose header pages leave
    // it at 0.
    if (lastGranule <= 0) {
        whyNot = "it holds no audio";
        return std::nullopt;
    }
    info.samples = lastGranule;
    return info;
}

}  // namespace engine::audio
