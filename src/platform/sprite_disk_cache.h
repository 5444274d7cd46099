// Rasterised sprite pixels kept on disk between runs, so a later start-up reads pixels
// instead of running librsvg again.
//
// One file per picture and size: <dir>/<content hash>-<w>x<h>.px, keyed by a hash of the SVG
// file's bytes, so an edited file simply misses. Files are written to a temporary name and
// renamed, so a crash never leaves half an entry under the real name; an entry that does not
// check out (wrong header, size or pixel checksum) counts as damaged: the caller rasterises
// again and stores over it. Safe to use from several threads for different entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sprite_raster.h"

namespace engine {

// A 64-bit hash of bytes (not cryptographic; a cache key and a checksum).
uint64_t hashBytes(const void* data, size_t size);

class SpriteDiskCache {
public:
    // `dir` empty: caching is off (every load misses, stores do nothing).
    explicit SpriteDiskCache(std::filesystem::path dir = {}) : dir_(std::move(dir)) {}

    // $XDG_CACHE_HOME/skyguard/sprites, else ~/.cache/skyguard/sprites; empty without either.
    static std::filesystem::path defaultDirectory();

    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path entryPath(uint64_t contentHash, int width, int height) const;

    enum class Lookup { Hit, Miss, Damaged };
    Lookup load(uint64_t contentHash, int width, int height, RasterImage& out) const;
    // False (and `error`) when the entry could not be written; the game runs on regardless.
    bool store(uint64_t contentHash, const RasterImage& image, std::string* error = nullptr) const;

private:
    std::filesystem::path dir_;
};

}  // namespace engine
