/*
 * Picks the content folder once per process and builds paths from it. The first call to
 * contentRoot() settles the choice unless setContentRoot() came earlier, and later calls return
 * the stored string.
 */
#include "platform/content_root.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The error_code overloads make a missing or unreadable folder count as "no" instead of throwing.
bool holdsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "data", ec) && fs::is_directory(dir / "assets", ec);
}

std::optional<std::string>& chosen() {
    static std::optional<std::string> root;
    return root;
}

// Keeps a lone "/" whole. contentRelative() relies on the trimmed form, as it expects the slash
// right after the root.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string sourceTreeRoot() { return SKYGUARD_SOURCE_ROOT; }

std::string findContentRoot(const ContentRootHints& hints) {
    if (!hints.explicitRoot.empty()) return withoutTrailingSlash(hints.explicitRoot);
    if (!hints.environmentRoot.empty()) return withoutTrailingSlash(hints.environmentRoot);
    if (!hints.executablePath.empty()) {
        const fs::path exeDir = fs::path(hints.executablePath).parent_path();
        for (const fs::path& candidate : {exeDir / ".." / "share" / "skyguard", exeDir})
            if (holdsContent(candidate)) return fs::weakly_canonical(candidate).string();
    }
    return sourceTreeRoot();
}

ContentRootHints processContentRootHints(const std::string& explicitRoot) {
    ContentRootHints hints;
    hints.explicitRoot = explicitRoot;
    if (const char* env = std::getenv("SKYGUARD_CONTENT_ROOT")) hints.environmentRoot = env;
    std::error_code ec;
    // Works where /proc exists, as on Linux; elsewhere the error leaves the path empty and the
    // search beside the binary is skipped.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) hints.executablePath = exe.string();
    return hints;
}

void setContentRoot(const std::string& root) { chosen() = withoutTrailingSlash(root); }

const std::string& contentRoot() {
    if (!chosen()) chosen() = findContentRoot(processContentRootHints(""));
    return *chosen();
}

std::string contentPath(const std::string& relative) { return contentRoot() + "/" + relative; }

std::string contentRelative(const std::string& path) {
    const std::string& root = contentRoot();
    // The slash check stops a match on a mere name prefix: with root "/opt/game",
    // "/opt/game2/data" comes back unchanged.
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
        return path.substr(root.size() + 1);
    return path;
}

}  // namespace engine
