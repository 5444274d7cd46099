/*
 * Runs one CRC-32 through the relative path and then the bytes of each file found under a folder,
 * in sorted path order, so a rename counts as well as an edit.
 */
#include "app/replay_content.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content_root.h"

namespace app {

uint32_t contentDigest(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // A folder that cannot be opened sets `ec` instead of throwing: the list stays empty and the
    // digest is 0.
    for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order differs between file systems; the digest must not.
    std::sort(files.begin(), files.end());
    uLong crc = crc32(0, nullptr, 0);
    for (const auto& file : files) {
        // Relative, with forward slashes, so neither the install location nor the platform's
        // separator changes the digest.
        const std::string name = fs::relative(file, dataFolder, ec).generic_string();
        // The + 1 takes in the terminating zero, which parts name from contents: "a" holding "bc"
        // and "ab" holding "c" feed different bytes.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(name.c_str()), static_cast<uInt>(name.size() + 1));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    }
    return static_cast<uint32_t>(crc);
}

uint32_t currentContentDigest() { return contentDigest(engine::contentPath("data")); }

}  // namespace app
