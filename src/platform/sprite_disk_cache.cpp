#include "platform/sprite_disk_cache.h"

#ifndef __EMSCRIPTEN__
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <zlib.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'P', 'X', '0', '3', '\n'};
constexpr size_t kFamily = 5;  // "SKYPX": an entry of this game, of some format
// A temporary file this old is a crash's leftover, not a write in progress.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

struct Header {
    char magic[8];
    uint64_t build;  // buildStamp() of the writer
    uint64_t contentHash;
    uint32_t width, height;
    uint64_t pixelHash;    // of the pixels, not of the packed bytes
    uint64_t packedBytes;  // the deflated pixels that follow
};

// zlib's fastest level: these pictures (clear pixels round flat gradients) still shrink to a
// twelfth. Deflating a whole 1080 x 1920 set costs about 0.3 s of one core (on the first
// launch's workers), inflating it 0.12 s; level 6 would save a third more space for twice that.
constexpr int kDeflateLevel = 1;

#ifdef __EMSCRIPTEN__
// The page keeps no sprite cache (its pictures are the packed PNG files) and has no zlib.
bool deflatePixels(const RasterImage&, std::vector<unsigned char>&) { return false; }
bool inflatePixels(const std::vector<unsigned char>&, RasterImage&) { return false; }
#else
bool deflatePixels(const RasterImage& image, std::vector<unsigned char>& packed) {
    const uLong rawBytes = static_cast<uLong>(image.pixels.size() * 4);
    uLongf size = compressBound(rawBytes);
    packed.resize(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(image.pixels.data()), rawBytes, kDeflateLevel) != Z_OK)
        return false;
    packed.resize(size);
    return true;
}
// False unless the bytes inflate to exactly the image's pixel count.
bool inflatePixels(const std::vector<unsigned char>& packed, RasterImage& image) {
    const uLong rawBytes = static_cast<uLong>(image.pixels.size() * 4);
    uLongf size = rawBytes;
    return uncompress(reinterpret_cast<Bytef*>(image.pixels.data()), &size, packed.data(), static_cast<uLong>(packed.size())) == Z_OK &&
           size == rawBytes;
}
#endif

uint64_t mix(uint64_t h, uint64_t k) {
    k *= 0x87c37b91114253d5ull;
    k = (k << 31) | (k >> 33);
    k *= 0x4cf5ad432745937full;
    h ^= k;
    h = (h << 27) | (h >> 37);
    return h * 5 + 0x52dce729;
}

uint64_t buildStamp();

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

namespace {

// The same SVG bytes give other pixels under another librsvg or cairo: their versions are part
// of what an entry was made by.
uint64_t buildStamp() {
    static const uint64_t stamp = [] {
#ifdef __EMSCRIPTEN__
        // The browser rasterises nothing: its pictures are the packed PNG files.
        std::string made = std::string(kMagic, sizeof kMagic) + " packed png";
#else
        std::string made = std::string(kMagic, sizeof kMagic) + " rsvg " + std::to_string(rsvg_major_version) + "." +
                           std::to_string(rsvg_minor_version) + "." + std::to_string(rsvg_micro_version) +
                           " cairo " + cairo_version_string();
#endif
        return hashBytes(made.data(), made.size());
    }();
    return stamp;
}

enum class EntryKind { Current, OtherBuild, Damaged };

EntryKind kindOf(const Header& header) {
    if (std::memcmp(header.magic, kMagic, kFamily) != 0) return EntryKind::Damaged;
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.build != buildStamp()) return EntryKind::OtherBuild;
    return EntryKind::Current;
}

uintmax_t compressBoundOf(size_t rawBytes) {
#ifdef __EMSCRIPTEN__
    return rawBytes + rawBytes / 1000 + 64;
#else
    return compressBound(static_cast<uLong>(rawBytes));
#endif
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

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

bool SpriteDiskCache::has(uint64_t contentHash, int w, int h) const {
    if (!enabled() || w <= 0 || h <= 0) return false;
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(entryPath(contentHash, w, h), ec);
    return !ec && size > sizeof(Header);
}

SpriteDiskCache::Lookup SpriteDiskCache::load(uint64_t contentHash, int w, int h, RasterImage& out) const {
    if (!enabled() || w <= 0 || h <= 0) return Lookup::Miss;
    std::ifstream in(entryPath(contentHash, w, h), std::ios::binary);
    if (!in) return Lookup::Miss;
    Header header{};
    size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return Lookup::Damaged;
    EntryKind kind = kindOf(header);
    // Another build's entry is not damage: it is replaced without a word.
    if (kind == EntryKind::OtherBuild) return Lookup::Miss;
    if (kind == EntryKind::Damaged || header.contentHash != contentHash || header.width != static_cast<uint32_t>(w) ||
        header.height != static_cast<uint32_t>(h))
        return Lookup::Damaged;
    // A deflated picture is never larger than zlib's bound for its raw size.
    if (header.packedBytes == 0 || header.packedBytes > compressBoundOf(count * 4)) return Lookup::Damaged;
    std::vector<unsigned char> packed(static_cast<size_t>(header.packedBytes));
    if (!in.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packed.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return Lookup::Damaged;
    RasterImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(count);
    if (!inflatePixels(packed, image) || hashBytes(image.pixels.data(), count * 4) != header.pixelHash) return Lookup::Damaged;
    out = std::move(image);
    in.close();
    // A use: trim() keeps the most recently used entries.
    std::error_code ec;
    std::filesystem::last_write_time(entryPath(contentHash, w, h), std::filesystem::file_time_type::clock::now(), ec);
    return Lookup::Hit;
}

bool SpriteDiskCache::store(uint64_t contentHash, const RasterImage& image, std::string* error) const {
    if (!enabled() || image.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    std::filesystem::path final = entryPath(contentHash, image.width, image.height);
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temp = final;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.build = buildStamp();
    header.contentHash = contentHash;
    header.width = static_cast<uint32_t>(image.width);
    header.height = static_cast<uint32_t>(image.height);
    header.pixelHash = hashBytes(image.pixels.data(), image.pixels.size() * 4);
    std::vector<unsigned char> packed;
    if (!deflatePixels(image, packed)) {
        if (error) *error = "cannot compress the pixels of " + final.filename().string();
        return false;
    }
    header.packedBytes = packed.size();
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        if (!out.flush()) {
            if (error) *error = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // What the entry replaces no longer counts.
    std::error_code sizeError;
    const uintmax_t replaced = std::filesystem::file_size(final, sizeError);
    std::filesystem::rename(temp, final, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp.string() + " (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    const uintmax_t written = sizeof header + packed.size();
    std::lock_guard<std::mutex> lock(usage_->mutex);
    if (!usage_->counted) {
        trimLocked(nullptr);  // the first store counts what an earlier run left
    } else {
        usage_->bytes += written;
        usage_->bytes -= std::min(usage_->bytes, sizeError ? uintmax_t{0} : replaced);
        if (usage_->bytes > capBytes_) trimLocked(nullptr);
    }
    return true;
}

SpriteDiskCache::TrimReport SpriteDiskCache::trim(const std::unordered_set<uint64_t>* liveKeys) const {
    if (!enabled()) return {};
    std::lock_guard<std::mutex> lock(usage_->mutex);
    return trimLocked(liveKeys);
}

SpriteDiskCache::TrimReport SpriteDiskCache::trimLocked(const std::unordered_set<uint64_t>* liveKeys) const {
    TrimReport report;
    namespace fs = std::filesystem;
    struct Kept {
        fs::path path;
        uintmax_t bytes;
        fs::file_time_type used;
    };
    std::vector<Kept> kept;
    std::error_code ec;
    auto now = fs::file_time_type::clock::now();
    auto drop = [&](const fs::path& path, uintmax_t bytes) {
        std::error_code removeError;
        if (fs::remove(path, removeError)) ++report.removed, report.removedBytes += bytes;
    };
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        std::string name = it->path().filename().string();
        uintmax_t bytes = it->file_size(fileError);
        if (fileError) continue;
        fs::file_time_type used = it->last_write_time(fileError);
        if (fileError) continue;
        if (name.find(".px.tmp") != std::string::npos) {
            if (now - used > kStaleTemporary) drop(it->path(), bytes);
            continue;
        }
        if (!endsWith(name, ".px")) continue;
        Header header{};
        std::ifstream in(it->path(), std::ios::binary);
        bool readable = static_cast<bool>(in.read(reinterpret_cast<char*>(&header), sizeof header));
        in.close();
        // A damaged entry of this build stays until its picture is loaded and stores over it.
        if (readable && kindOf(header) == EntryKind::OtherBuild) {
            drop(it->path(), bytes);
            continue;
        }
        unsigned long long key = 0;
        bool named = std::sscanf(name.c_str(), "%16llx-", &key) == 1;
        if (liveKeys && (!named || !liveKeys->count(static_cast<uint64_t>(key)))) {
            drop(it->path(), bytes);
            continue;
        }
        kept.push_back({it->path(), bytes, used});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used > b.used; });
    bool full = false;  // everything used less recently than the first entry over the cap goes
    for (const Kept& k : kept) {
        full = full || report.keptBytes + k.bytes > capBytes_;
        if (full) {
            drop(k.path, k.bytes);
            continue;
        }
        ++report.kept;
        report.keptBytes += k.bytes;
    }
    usage_->bytes = report.keptBytes;
    usage_->counted = true;
    return report;
}

}  // namespace engine
