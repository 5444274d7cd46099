// Where the game's content lives: the folder holding data/ and assets/.
//
// Found once at start, in this order: an explicit choice (the --content-root option), the
// SKYGUARD_CONTENT_ROOT environment variable, an installed copy beside the binary
// (<exe dir>/../share/skyguard, then <exe dir> itself), and last the source tree the game was
// built from. A folder counts only when it holds both data/ and assets/; an explicit choice
// or the variable is taken as it stands, so a wrong one shows up as unreadable files.
// Every path to a data file or a sprite comes from contentPath().
#pragma once

#include <string>

namespace engine {

struct ContentRootHints {
    std::string explicitRoot;    // the option; empty: not given
    std::string environmentRoot;  // the variable; empty: not set
    std::string executablePath;   // the running binary; empty: unknown
};

// The root the hints lead to (pure apart from looking at folders).
std::string findContentRoot(const ContentRootHints& hints);
// The hints of this process: the variable and the running binary, plus the option.
ContentRootHints processContentRootHints(const std::string& explicitRoot);

// Sets the root for the rest of the process. Until it is set, contentRoot() is found from
// the process hints with no explicit choice.
void setContentRoot(const std::string& root);
const std::string& contentRoot();

// "data/levels.json" -> <root>/data/levels.json.
std::string contentPath(const std::string& relative);
// The reverse, for messages: a path under the root without the root ("data/levels.json");
// any other path unchanged.
std::string contentRelative(const std::string& path);

// The source tree the game was built from (tests and tools that write into docs/).
std::string sourceTreeRoot();

}  // namespace engine
