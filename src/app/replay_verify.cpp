/*
 * Plays a recording again without a window and compares what the new session recorded with the
 * old. verifyReplay reads the file, checks version and content, runs the session in a temporary
 * folder and passes both recordings to firstDifference. Whatever prevents a playback is reported
 * on err with code 2; the result of a completed one goes to out with 0 or 1.
 */
#include "app/replay_verify.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "app/replay_content.h"
#include "app/replay_start.h"
#include "app/replay_throwaway_folder.h"

namespace app {

namespace {

std::string hex(uint32_t v) {
    // Eight digits and the terminator: 255 becomes 000000ff.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

std::string shown(const RunTally& t) {
    std::ostringstream s;
    s << "score " << t.score << ", coins " << t.coins << ", kills " << t.kills << ", stage " << t.stage;
    return s.str();
}

}  // namespace

std::string replayRefusal(const Replay& replay, const std::string& path) {
    const uint32_t digest = currentContentDigest();
    if (replay.version == gameVersion() && replay.contentDigest == digest) return "";
    return "refused: " + path + " was recorded by skyguard " + replay.version + " with content " + hex(replay.contentDigest) +
           "; this is skyguard " + gameVersion() + " with content " + hex(digest) +
           " (a replay plays only on the version and data/ files that made it)";
}

std::string firstDifference(const Replay& recorded, const Replay& replayed) {
    // Only checkpoints present in both are paired; a difference in length is caught after the
    // loop.
    const size_t both = std::min(recorded.checkpoints.size(), replayed.checkpoints.size());
    for (size_t i = 0; i < both; ++i) {
        const ReplayCheckpoint& a = recorded.checkpoints[i];
        const ReplayCheckpoint& b = replayed.checkpoints[i];
        // The first mismatch says most about the cause: the runs parted after the checkpoint
        // before it and no later than this one.
        if (a == b) continue;
        std::ostringstream s;
        // Seconds are counted at 60 frames each, so frame 900 shows as 15 s even if some frames
        // had another length.
        s << "at frame " << a.frame << " (" << static_cast<double>(a.frame) / 60 << " s): recorded " << shown(a.tally)
          << ", " << a.objects << " objects; replayed " << shown(b.tally) << ", " << b.objects << " objects";
        return s.str();
    }
    if (recorded.checkpoints.size() != replayed.checkpoints.size() || recorded.frames != replayed.frames)
        return "the replay ran " + std::to_string(replayed.frames) + " frames, the recording " + std::to_string(recorded.frames);
    // The frames after the last checkpoint are covered by no other comparison of the tally, so a
    // late change in score shows only here.
    if (!(recorded.outcome == replayed.outcome))
        return "at the end: recorded " + shown(recorded.outcome) + "; replayed " + shown(replayed.outcome);
    return "";
}

int verifyReplay(const std::string& path, bool anyContent, std::ostream& out, std::ostream& err) {
    std::string error;
    auto recorded = readReplayFile(path, &error);
    if (!recorded) {
        err << "error: " << error << "\n";
        return 2;
    }
    if (std::string refusal = replayRefusal(*recorded, path); !anyContent && !refusal.empty()) {
        err << "error: " << refusal << "\n";
        return 2;
    }
    // Playback reads and saves only here, never in the player's own data folder.
    ThrowawayFolder folder;
    // ThrowawayFolder leaves its path empty when it could not be made, and an empty path must not
    // become the session's data folder.
    if (folder.path().empty()) {
        err << "error: no temporary folder for the playback\n";
        return 2;
    }
    const Options play = playbackOptions(*recorded, folder.path());
    Replay replayed;
    // A recording of no frames counts as unplayable, since it would otherwise have nothing to
    // compare and could pass as a match.
    if (recorded->frames == 0 || runSession(play, &*recorded, &replayed) != 0) {
        err << "error: the replay could not be played\n";
        return 2;
    }
    // Printed before the comparison, so the replayed figures are there even when the result is a
    // difference.
    out << "score " << replayed.outcome.score << "\ncoins " << replayed.outcome.coins << "\nkills " << replayed.outcome.kills
        << "\nstage " << replayed.outcome.stage << "\n";
    if (std::string difference = firstDifference(*recorded, replayed); !difference.empty()) {
        out << "differs from the recording " << difference << "\n";
        return 1;
    }
    out << "matches the recording (" << recorded->frames << " frames, " << recorded->checkpoints.size() << " checkpoints)\n";
    return 0;
}

}  // namespace app
