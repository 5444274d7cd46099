// A folder of its own under the system's temporary one, gone with the object: where a replay
// is played, so that it reads and writes none of the player's saves.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace app {

class ThrowawayFolder {
public:
    ThrowawayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyguard-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ThrowawayFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace app
