// What the leaderboard clients (AndroidLeaderboard, IosLeaderboard) need from a game-services
// client: sign-in, the signed-in player, scores, the board UI. Answers may come at once or
// later; a client never calls back after it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The signed-in player as the platform names them.
struct GamePlayer {
    std::string name;
    std::string id;
    bool underage = false;
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;
    virtual void activate() = 0;
    // silent: no prompt; fails unless the player can be signed in without one.
    virtual void authenticate(bool silent, std::function<void(bool success)> answer) = 0;
    virtual bool isAuthenticated() const = 0;
    // Meaningful once authenticated.
    virtual GamePlayer player() const { return {}; }
    virtual void submitScore(const std::string& board, int64_t score, std::function<void(bool success)> answer) = 0;
    virtual void showBoard(const std::string& board) = 0;
};
