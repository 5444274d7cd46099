// A digest of the content a run reads: every file under data/ of the content root, by path and
// bytes, so a replay made with other tuning or levels is refused instead of played wrongly.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// CRC-32 over the sorted relative paths and the bytes of the files; 0 when there is no data/.
uint32_t contentDigest(const std::string& dataFolder);
// Of the content root the game reads (engine::contentPath("data")).
uint32_t currentContentDigest();

}  // namespace app
