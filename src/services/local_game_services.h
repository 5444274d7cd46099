// The shipped game-services client: local and offline. Its player is the device's own
// profile, which is always there: once activated, a sign-in succeeds with or without a prompt,
// so the silent sign-in at launch lets every run's score reach the board. Answers come at once.
// Each board keeps, in the progress store:
//   "Leaderboard.<board>"      the best score submitted (int; clamped to the int32 range)
//   "Leaderboard.<board>.top"  the ten best entries as compact JSON, best first:
//                              [{"score":1200,"date":"2025-03-01"},...]
//                              a score already listed is not listed again (the game reports its
//                              best score after every run), so the rows are the records reached
// showBoard() hands the entries to `view` (the overlay's leaderboard panel), or logs them
// when there is no view.
#pragma once

#include <functional>
#include <vector>

#include "progress/progress_keys.h"
#include "services/game_services_client.h"

namespace engine {
class World;
}

struct LeaderboardEntry {
    int64_t score = 0;
    std::string date;  // YYYY-MM-DD, device local time
};

class LocalGameServices : public GameServicesClient {
public:
    static constexpr size_t kTopEntries = 10;

    using View = std::function<void(const std::string& board, const std::vector<LeaderboardEntry>& entries)>;

    explicit LocalGameServices(engine::World& world);

    void activate() override { active_ = true; }
    void authenticate(bool silent, std::function<void(bool)> answer) override;
    bool isAuthenticated() const override { return signedIn_; }
    // The device user's login name ("Pilot" when there is none), id "local:<name>".
    GamePlayer player() const override;
    void submitScore(const std::string& board, int64_t score, std::function<void(bool)> answer) override;
    void showBoard(const std::string& board) override;

    std::vector<LeaderboardEntry> entries(const std::string& board) const;
    static std::string bestKey(const std::string& board) { return progress::keys::LeaderboardBest.keyFor(board); }
    static std::string topKey(const std::string& board) { return progress::keys::LeaderboardTop.keyFor(board); }

    View view;                          // none: log the entries
    std::function<std::string()> today;  // the date written with an entry; default: the device's

private:
    engine::World& world_;
    bool active_ = false;
    bool signedIn_ = false;
};
