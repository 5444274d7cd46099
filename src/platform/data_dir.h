// Where the game keeps the player's files.
//
// The first that applies: the override (the app's --data-dir), $XDG_DATA_HOME/skyguard,
// $HOME/.local/share/skyguard, ./skyguard-data. Empty variables count as unset, and so does a
// relative XDG_DATA_HOME (the XDG rules say to ignore it). Nothing is created here: the store
// creates its directory when it opens.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The rule itself, on explicit values (nullopt = variable unset).
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::optional<std::string_view> xdgDataHome,
                                           std::optional<std::string_view> home);

// The rule on this process's environment.
std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

// The persisted progress store inside a data directory: <dir>/progress.db.
std::filesystem::path progressStorePath(const std::filesystem::path& dataDir);

// Where the game keeps what it can make again: $XDG_CACHE_HOME/skyguard (an absolute one),
// else $HOME/.cache/skyguard; empty without either.
std::filesystem::path resolveCacheDirectory(std::optional<std::string_view> xdgCacheHome, std::optional<std::string_view> home);
std::filesystem::path cacheDirectory();

}  // namespace engine
