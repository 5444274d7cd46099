/*
 * Forwards sign-in, scores and the board to a game-services client and logs each outcome. Init
 * switches the client on, then runs its callback at once if the player is signed in, or after a
 * silent sign-in. Callbacks run only on success; a failure is just logged.
 */
#include "services/ios_leaderboard.h"

#include "platform/world.h"
#include "services/game_platform.h"

namespace {
const char* trueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

// The log function holds the world by reference, so the world must outlive this object.
IosLeaderboard::IosLeaderboard(engine::World& world, std::shared_ptr<GameServicesClient> client)
    : TarvoLeaderboard([&world](const std::string& line) { world.log().write(line); }), client_(std::move(client)) {}

void IosLeaderboard::Init(Callback callback) {
    // The platform's services need no set-up; ours want to be switched on.
    client_->activate();
    inited = true;
    write("IosLeaderboard:Init");
    // The callback is tested first, so Init without one neither queries nor logs the sign-in
    // state.
    if (callback && !IsSignIn()) {
        SignIn(std::move(callback), true);
    } else if (callback) {
        callback();
    }
}

bool IosLeaderboard::IsSignIn() {
    const bool in = client_->isAuthenticated();
    write(std::string("SignIn : ") + trueFalse(in));
    return in;
}

void IosLeaderboard::SignIn(Callback callback, bool silence) {
    // A weak reference lets the client hold the answer without keeping this object alive. If no
    // shared_ptr owns the object, the lock fails and the answers are dropped.
    std::weak_ptr<IosLeaderboard> self = weak_from_this();
    client_->authenticate(silence, [self, callback = std::move(callback)](bool success) {
        auto me = self.lock();
        if (!me) return;
        if (!success) {
            me->write("Authentication failed");
            return;
        }
        me->write("Authentication successful");
        // Read only after success, since the player means nothing before that.
        const GamePlayer p = me->client_->player();
        me->write("Username: " + p.name + "\nUser ID: " + p.id + "\nIsUnderage: " + trueFalse(p.underage));
        if (callback) callback();
    });
}

void IosLeaderboard::ReportScore(const std::string& leaderboardId, int64_t score, Callback callback) {
    std::weak_ptr<IosLeaderboard> self = weak_from_this();
    client_->submitScore(leaderboardId, score, [self, callback = std::move(callback)](bool success) {
        auto me = self.lock();
        if (!me) return;
        me->write(std::string("(IOS) Leaderboard update success: ") + trueFalse(success));
        if (success && callback) callback();
    });
}

// The id is read at each call, so a value set later from the settings is used.
void IosLeaderboard::ShowLeaderboard() { client_->showBoard(LeaderboardIds::leaderboard_best_score); }
