#include "app/shipped_content.h"

#include "app/world_setup.h"
#include "progress/pet_catalogue.h"

namespace app {

std::vector<std::string> shippedContentProblems() {
    // The pet catalogue decides which stored pets are real: read through a damaged one, a
    // collection would lose pets the player owns.
    return loadPetCatalogue(dataFile("pets.json")).problems;
}

std::string damagedInstallMessage(const std::vector<std::string>& problems) {
    std::string text = "The game's own files are damaged, so it does not start (your saved progress was not touched):\n";
    constexpr size_t kShown = 12;  // a window has room for a dozen lines
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += "  " + problems[i] + "\n";
    if (problems.size() > kShown) text += "  and " + std::to_string(problems.size() - kShown) + " more\n";
    return text + "Reinstall the game to play on with your progress.";
}

}  // namespace app
