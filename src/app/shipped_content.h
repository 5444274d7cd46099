// The checks the game's own files must pass before anything reads the saved progress through
// them. A file that fails is a damaged install, not damaged saves: the game names the file and
// stops, so no saved value is ever rewritten to fit what the install lost.
//
// Shipped content has no tolerated problems: at start-up every check of --check-data applies
// (every scene and screen built on a throwaway save, see content_check.h). That takes a second
// or so, so it runs once per install: content found sound is noted by its fingerprint (the
// bytes of every file under data/ and the program's own size and time) in the cache folder, and
// a launch on content with a known fingerprint checks only the pet catalogue. Anything changed
// in data/ (a file cut short, deleted, edited) changes the fingerprint and the whole check runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The pet catalogue's problems: it decides which stored pets are real, so it is checked first
// and at every launch.
std::vector<std::string> petCatalogueProblems();

// Every problem of the shipped content, one line each ("data/pets.json: pets: needs 46 entries
// ..."); empty when it is sound. The whole check runs unless `checkedNote` names this content
// as checked before (an empty path: always); content found sound is added to it.
std::vector<std::string> shippedContentProblems(const std::filesystem::path& checkedNote);
// The same with the note in the cache folder (none in the browser, whose content comes in the
// page's own package: there only the pet catalogue is checked).
std::vector<std::string> shippedContentProblems();

// The fingerprint of the content under the content root and of this program.
uint64_t contentFingerprint();

// The player's text for a start refused on those problems.
std::string damagedInstallMessage(const std::vector<std::string>& problems);

}  // namespace app
