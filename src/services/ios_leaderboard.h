// The leaderboard of the other phone platform, over a GameServicesClient standing for its game
// services (LocalGameServices in this build). Unlike AndroidLeaderboard it signs in at Init
// only when given a callback (silently), has no silence setting, and always opens the
// best-score board. Create with std::make_shared: a late answer after it is gone is dropped.
#pragma once

#include <memory>

#include "services/game_services_client.h"
#include "services/tarvo_leaderboard.h"

namespace engine {
class World;
}

class IosLeaderboard : public TarvoLeaderboard, public std::enable_shared_from_this<IosLeaderboard> {
public:
    IosLeaderboard(engine::World& world, std::shared_ptr<GameServicesClient> client);

    bool inited = false;

    bool IsInited() override { return inited; }
    void Init(Callback callback) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, Callback callback) override;
    void ShowLeaderboard() override;
    bool IsSignIn() override;
    void SignIn(Callback callback, bool silence) override;

private:
    std::shared_ptr<GameServicesClient> client_;
};
