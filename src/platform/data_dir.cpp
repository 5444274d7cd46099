/*
 * Picks the player's data and cache folders by trying candidates in a fixed order and building a
 * path from the first usable one. The resolve functions work only on their arguments, while
 * dataDirectory() and cacheDirectory() hand them this process's variables. Paths are composed
 * without looking at the disk.
 */
#include "platform/data_dir.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kAppFolder = "skyguard";

// The view points at the environment's own text, not a copy, so use it before that variable
// changes.
std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string_view(value);
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::optional<std::string_view> xdgDataHome,
                                           std::optional<std::string_view> home) {
    // Taken whole: no app folder is appended, unlike the XDG and HOME cases.
    if (overrideDir && !overrideDir->empty()) return *overrideDir;
    if (xdgDataHome && !xdgDataHome->empty()) {
        std::filesystem::path xdg(*xdgDataHome);
        if (xdg.is_absolute()) return xdg / kAppFolder;
    }
    if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    return std::filesystem::path(".") / "skyguard-data";
}

std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& overrideDir) {
    return resolveDataDirectory(overrideDir, environment("XDG_DATA_HOME"), environment("HOME"));
}

std::filesystem::path progressStorePath(const std::filesystem::path& dataDir) { return dataDir / "progress.db"; }

std::filesystem::path resolveCacheDirectory(std::optional<std::string_view> xdgCacheHome, std::optional<std::string_view> home) {
    if (xdgCacheHome && !xdgCacheHome->empty()) {
        std::filesystem::path xdg(*xdgCacheHome);
        if (xdg.is_absolute()) return xdg / kAppFolder;
    }
    if (home && !home->empty()) return std::filesystem::path(*home) / ".cache" / kAppFolder;
    // There is no working-directory fallback here, so callers must handle an empty path.
    return {};
}

std::filesystem::path cacheDirectory() { return resolveCacheDirectory(environment("XDG_CACHE_HOME"), environment("HOME")); }

}  // namespace engine
