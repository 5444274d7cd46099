// The leaderboard over a GameServicesClient: first a silent sign-in at Init (until the player
// once opened the board, after which sign-in may prompt), scores sent only when signed in,
// and opening the board signs in first when needed.
//
// Keeps "GPSignInSilence" in the progress store: 1 (the default) = sign in silently at Init;
// the first ShowLeaderboard sets it to 0. Create with std::make_shared: callbacks handed to
// the client hold a weak reference, so a late answer after the leaderboard is gone is dropped.
#pragma once

#include <memory>

#include "progress/progress_keys.h"
#include "services/game_services_client.h"
#include "services/tarvo_leaderboard.h"

namespace engine {
class World;
}

class AndroidLeaderboard : public TarvoLeaderboard, public std::enable_shared_from_this<AndroidLeaderboard> {
public:
    static constexpr const char* SIGN_IN_SILENCE = progress::keys::GPSignInSilence.name;

    AndroidLeaderboard(engine::World& world, std::shared_ptr<GameServicesClient> client);

    bool inited = false;
    bool silence = true;
    std::string lastLeaderboardId;
    Callback signInSuccessCallback;

    bool IsInited() override { return inited; }
    void Init(Callback callback) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, Callback callback) override;
    void ShowLeaderboard() override;
    bool IsSignIn() override;
    void SignIn(Callback callback, bool silence) override;
    void SignInCallback(bool success);

    // The board ShowLeaderboard opens: the last one reported to, else the best-score board.
    std::string boardToOpen;

private:
    engine::World& world_;
    std::shared_ptr<GameServicesClient> client_;
};
