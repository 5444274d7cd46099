// Pages of every sprite under assets/sprites, drawn at phone size with their names, for
// whoever works on the art: FILE.png, then FILE-2.png, FILE-3.png... (54 sprites a page).
#pragma once

#include <string>

namespace app {

// Returns false (after printing why) when a page could not be written.
bool writeContactSheet(const std::string& assetRoot, const std::string& pngPath);

}  // namespace app
