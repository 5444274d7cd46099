// Rasterised sprite pixels kept on disk between runs, so a later start-up reads pixels
// instead of running librsvg again.
//
// One file per picture and size: <dir>/<content hash>-<w>x<h>.px, keyed by a hash of the SVG
// file's bytes, so an edited file simply misses. The pixels are deflated (zlib): a 1080 x 1920
// set is about 10 MB instead of 120 MB raw, and reads back in a fraction of a rasterisation.
// Files are written to a temporary name and renamed, so a crash never leaves half an entry
// under the real name; an entry that does not check out (wrong header or size, pixels that do
// not inflate or fail their checksum) counts as damaged: the caller rasterises again and
// stores over it. Safe to use from several threads for different entries.
//
// The directory stays bounded: trim() (run after each start-up load) drops the entries of
// other builds (an older file format or rasteriser, pictures the game no longer has), then the
// least recently used entries until the rest fit under the cap. A hit counts as a use (the
// file's time is set to now). A store that takes the directory over the cap trims at once, so
// it never stays above it (copies of one cache share that count). The default cap, 64 MiB,
// holds the sets of several window sizes (5 MB at 540 x 960, 10 MB at 1080 x 1920); a set
// for a new window size pushes out the oldest once they no longer fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/sprite_raster.h"

namespace engine {

// A 64-bit hash of bytes (not cryptographic; a cache key and a checksum).
uint64_t hashBytes(const void* data, size_t size);

class SpriteDiskCache {
public:
    static constexpr uintmax_t kDefaultCapBytes = uintmax_t{64} << 20;

    // `dir` empty: caching is off (every load misses, stores do nothing).
    explicit SpriteDiskCache(std::filesystem::path dir = {}, uintmax_t capBytes = kDefaultCapBytes)
        : dir_(std::move(dir)), capBytes_(capBytes), usage_(std::make_shared<Usage>()) {}

    // $XDG_CACHE_HOME/skyguard/sprites, else ~/.cache/skyguard/sprites; empty without either.
    static std::filesystem::path defaultDirectory();

    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path entryPath(uint64_t contentHash, int width, int height) const;

    // An entry of that size is there (not read, so not checked: load() may still find it damaged).
    bool has(uint64_t contentHash, int width, int height) const;
    enum class Lookup { Hit, Miss, Damaged };
    Lookup load(uint64_t contentHash, int width, int height, RasterImage& out) const;
    // False (and `error`) when the entry could not be written; the game runs on regardless.
    bool store(uint64_t contentHash, const RasterImage& image, std::string* error = nullptr) const;

    uintmax_t capBytes() const { return capBytes_; }
    struct TrimReport {
        size_t kept = 0, removed = 0;
        uintmax_t keptBytes = 0, removedBytes = 0;
    };
    // Drops other builds' entries (with `liveKeys`, also every entry whose picture is not among
    // them), temporary files a crash left behind, then the least recently used entries until
    // the rest fit under the cap. Files that are not entries are left alone.
    TrimReport trim(const std::unordered_set<uint64_t>* liveKeys = nullptr) const;

private:
    // The directory's bytes as this cache last counted them (trim() counts).
    struct Usage {
        std::mutex mutex;
        bool counted = false;
        uintmax_t bytes = 0;
    };
    TrimReport trimLocked(const std::unordered_set<uint64_t>* liveKeys) const;

    std::filesystem::path dir_;
    uintmax_t capBytes_;
    std::shared_ptr<Usage> usage_;
};

}  // namespace engine
