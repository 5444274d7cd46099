/*
 * Keeps rasterised pictures as files of one header and raw pixels, named by the hash of the source
 * bytes and the pixel size. A changed source or size leads to another file name, so old entries
 * need no invalidation. load() checks the header and the pixel hash before handing pixels over,
 * and store() writes a temporary file and renames it into place.
 */
#include "platform/sprite_disk_cache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'P', 'X', '0', '1', '\n'};

// Written and read as raw memory, so field order, sizes and byte order are the file format. A
// changed layout needs a new kMagic, or old files could be misread.
struct Header {
    char magic[8];
    uint64_t contentHash;
    uint32_t width, height;
    uint64_t pixelHash;
};

uint64_t mix(uint64_t h, uint64_t k) {
    k *= 0x87c37b91114253d5ull;
    k = (k << 31) | (k >> 33);
    k *= 0x4cf5ad432745937full;
    h ^= k;
    h = (h << 27) | (h >> 37);
    return h * 5 + 0x52dce729;
}

}  // namespace

uint64_t hashBytes(const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    // The size goes into the start value because the tail is padded with zeros: otherwise 3 bytes
    // and the same 3 plus a zero byte would hash alike. An 11-byte input mixes one 8-byte word,
    // then a tail of 3.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t k;
        std::memcpy(&k, p + i, 8);
        h = mix(h, k);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    h = mix(h, tail);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::filesystem::path SpriteDiskCache::defaultDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "skyguard" / "sprites";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "skyguard" / "sprites";
    return {};
}

std::filesystem::path SpriteDiskCache::entryPath(uint64_t contentHash, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(contentHash), w, h);
    return dir_ / name;
}

SpriteDiskCache::Lookup SpriteDiskCache::load(uint64_t contentHash, int w, int h, RasterImage& out) const {
    if (!enabled() || w <= 0 || h <= 0) return Lookup::Miss;
    std::ifstream in(entryPath(contentHash, w, h), std::ios::binary);
    if (!in) return Lookup::Miss;
    Header header{};
    size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.magic, kMagic, 8) != 0 ||
        header.contentHash != contentHash || header.width != static_cast<uint32_t>(w) ||
        header.height != static_cast<uint32_t>(h))
        return Lookup::Damaged;
    RasterImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(count);
    // The peek rejects extra bytes after the pixels. out is assigned only once the hash matches,
    // so a damaged entry leaves the caller's image unchanged.
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(count * 4)) ||
        in.peek() != std::char_traits<char>::eof() || hashBytes(image.pixels.data(), count * 4) != header.pixelHash)
        return Lookup::Damaged;
    out = std::move(image);
    return Lookup::Hit;
}

bool SpriteDiskCache::store(uint64_t contentHash, const RasterImage& image, std::string* error) const {
    if (!enabled() || image.empty()) return false;
    std::error_code ec;
    // A failure here shows up below, when the temporary file cannot be opened and the flush test
    // fails.
    std::filesystem::create_directories(dir_, ec);
    std::filesystem::path final = entryPath(contentHash, image.width, image.height);
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temp = final;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.contentHash = contentHash;
    header.width = static_cast<uint32_t>(image.width);
    header.height = static_cast<uint32_t>(image.height);
    header.pixelHash = hashBytes(image.pixels.data(), image.pixels.size() * 4);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 4));
        if (!out.flush()) {
            if (error) *error = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The temporary file sits in the same directory, so the rename puts it in place whole and a
    // concurrent load() does not meet a half-written entry.
    std::filesystem::rename(temp, final, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp.string() + " (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
