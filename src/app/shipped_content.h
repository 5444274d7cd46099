// The checks the game's own files must pass before anything reads the saved progress through
// them. A file that fails is a damaged install, not damaged saves: the game names the file and
// stops, so no saved value is ever rewritten to fit what the install lost.
#pragma once

#include <string>
#include <vector>

namespace app {

// Every problem of the shipped content that saves are read through, one line each
// ("data/pets.json: pets: needs 46 entries ..."); empty when it is sound.
std::vector<std::string> shippedContentProblems();

// The player's text for a start refused on those problems.
std::string damagedInstallMessage(const std::vector<std::string>& problems);

}  // namespace app
