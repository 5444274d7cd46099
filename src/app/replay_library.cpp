/*
 * Files a finished session under the next run number, drops the lowest-numbered runs over the
 * limit, then updates the best replay if the new score beats it. The numbered file is written
 * before anything is removed, so a failed write there costs no older recording. Numbers come from
 * the file names alone, with no counter stored elsewhere.
 */
#include "app/replay_library.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// The number of a run-NNNNNN.replay, or -1 for any other name.
long runNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    long n = -1;
    int used = 0;
    // %n gives the count of characters matched, so trailing text is turned away: run-000007.replay
    // gives 7, run-000007.replay.tmp gives -1.
    if (std::sscanf(name.c_str(), "run-%ld.replay%n", &n, &used) != 1 || used != static_cast<int>(name.size())) return -1;
    return n;
}

}  // namespace

std::string keepReplay(const std::filesystem::path& dataFolder, const Replay& replay, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path folder = dataFolder / "replays";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::pair<long, fs::path>> runs;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (long n = runNumber(it->path()); n >= 0) runs.emplace_back(n, it->path());
    std::sort(runs.begin(), runs.end());
    const long next = runs.empty() ? 1 : runs.back().first + 1;
    char name[32];
    std::snprintf(name, sizeof name, "run-%06ld.replay", next);
    const fs::path path = folder / name;
    if (!writeReplayFile(path.string(), replay, error)) return "";
    runs.emplace_back(next, path);
    // Adding on the left keeps the unsigned sizes from wrapping when there are few runs. With 21
    // runs only index 0 goes.
    for (size_t i = 0; i + kReplaysKept < runs.size(); ++i) fs::remove(runs[i].second, ec);

    // A best that does not read (damaged, an older format) gives way to the new one.
    const fs::path best = folder / "best.replay";
    const auto kept = fs::exists(best, ec) ? readReplayFile(best.string(), nullptr) : std::nullopt;
    // A tie keeps the older best.
    if (!kept || replay.outcome.score > kept->outcome.score) {
        std::string bestError;
        if (!writeReplayFile(best.string(), replay, &bestError)) {
            if (error) *error = bestError;
            return "";
        }
    }
    return path.string();
}

}  // namespace app
