// `skyguard --check-data`: the content root as the game would meet it. Every scene is built
// (the menu, the tutorial run and a normal run) on a throwaway save, and every problem that
// the data loaders and the screens report is collected, one line each (file, path, what).
// Shipped content has no tolerated problems: CI runs this and fails on any line.
#pragma once

#include <string>
#include <vector>

namespace app {

// In the order met, each once. Empty when the content is sound.
std::vector<std::string> contentProblems();

// Every sound name the code asks the catalogue for (sfx::play, stop, playRand), including the
// names it builds from parts. A test compares it with the sources, so it cannot fall behind.
const std::vector<std::string>& soundsTheCodePlays();

}  // namespace app
