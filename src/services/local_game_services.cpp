/*
 * Keeps every leaderboard in the progress store, with no copy in memory: entries() parses a
 * board's list afresh each time, for submitScore() and showBoard() alike. A submit is a read,
 * change and write back of that list, next to a separate integer best. activate() has to come
 * before authenticate() for a sign-in to succeed, and submitScore() refuses until one has; reading
 * a board needs neither.
 */
#include "services/local_game_services.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/key_value_store.h"
#include "platform/world.h"
#include "services/progress_access.h"

namespace {

std::string deviceDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Limits the value before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
// negative best score.
int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

LocalGameServices::LocalGameServices(engine::World& world) : today(deviceDate), world_(world) {}

void LocalGameServices::authenticate(bool /*silent*/, std::function<void(bool)> answer) {
    // Goes from false to true only: an ask before activate() answers false, and a later ask can
    // still succeed.
    signedIn_ = signedIn_ || active_;
    if (answer) answer(signedIn_);
}

GamePlayer LocalGameServices::player() const {
    std::string name;
    // getpwuid() returns storage that a later call may overwrite, so the name is copied at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) name = pw->pw_name;
    if (name.empty()) name = "Pilot";
    return {name, "local:" + name, false};
}

std::vector<LeaderboardEntry> LocalGameServices::entries(const std::string& board) const {
    std::vector<LeaderboardEntry> out;
    auto* store = services::progressStore(world_);
    if (!store) return out;
    // With exceptions off, damaged text parses to a discarded value, which is not an array, so the
    // board reads as empty.
    const auto json = nlohmann::ordered_json::parse(store->getString(topKey(board), progress::keys::LeaderboardTop.initialText), nullptr, false);
    if (!json.is_array()) return out;
    for (const auto& e : json) {
        // Skipped rows are also gone from the store after the next submit, which writes back only
        // what was read here.
        if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
        LeaderboardEntry entry;
        entry.score = e["score"].get<int64_t>();
        if (e.contains("date") && e["date"].is_string()) entry.date = e["date"].get<std::string>();
        out.push_back(entry);
    }
    return out;
}

void LocalGameServices::submitScore(const std::string& board, int64_t score, std::function<void(bool)> answer) {
    auto* store = services::progressStore(world_);
    if (!store || !signedIn_ || board.empty()) {
        if (answer) answer(false);
        return;
    }
    const int32_t stored = clampToInt32(score);
    // The hasKey test lets a first score in even when it does not beat the table's default.
    if (!store->hasKey(bestKey(board)) || stored > store->getInt(bestKey(board), progress::keys::LeaderboardBest.initial)) store->setInt(bestKey(board), stored);

    std::vector<LeaderboardEntry> top = entries(board);
    // Compares the unclamped score, since the rows keep all 64 bits and only the integer best is
    // limited.
    const bool listed = std::any_of(top.begin(), top.end(), [&](const LeaderboardEntry& e) { return e.score == score; });
    if (!listed) top.push_back({score, today ? today() : std::string{}});
    std::stable_sort(top.begin(), top.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    // An eleventh row that sorts last is cut again here, so a score below ten better ones leaves
    // the list as it was.
    if (top.size() > kTopEntries) top.resize(kTopEntries);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LeaderboardEntry& e : top) list.push_back({{"score", e.score}, {"date", e.date}});
    // Invalid UTF-8 in a date is replaced; the default handler would throw.
    store->setString(topKey(board), list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (answer) answer(true);
}

void LocalGameServices::showBoard(const std::string& board) {
    const std::vector<LeaderboardEntry> list = entries(board);
    if (view) {
        view(board, list);
        return;
    }
    world_.log().write("Leaderboard " + board + ": " + std::to_string(list.size()) + " entries");
    for (size_t i = 0; i < list.size(); ++i)
        world_.log().write("  " + std::to_string(i + 1) + ". " + std::to_string(list[i].score) + " " + list[i].date);
}
