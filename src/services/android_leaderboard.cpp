/*
 * Drives sign-in, score reports and the board display through the client. Init and ShowLeaderboard
 * both go through SignIn, whose answer reaches SignInCallback and runs the one stored callback.
 * The object must be owned by a shared_ptr, since otherwise weak_from_this() is empty and the
 * answers are dropped.
 */
#include "services/android_leaderboard.h"

#include "platform/world.h"
#include "services/game_platform.h"
#include "services/progress_access.h"

AndroidLeaderboard::AndroidLeaderboard(engine::World& world, std::shared_ptr<GameServicesClient> client)
    : TarvoLeaderboard([&world](const std::string& line) { world.log().write(line); }), world_(world), client_(std::move(client)) {
    boardToOpen = LeaderboardIds::leaderboard_best_score;
}

void AndroidLeaderboard::Init(Callback callback) {
    silence = services::readInt(world_, progress::keys::GPSignInSilence) == 1;
    // Activation comes before sign-in: LocalGameServices refuses to authenticate until it is
    // active.
    client_->activate();
    // Set before the sign-in answer, so IsInited() does not imply a signed-in player.
    inited = true;
    if (IsSignIn()) {
        if (callback) callback();
        return;
    }
    SignIn(std::move(callback), silence);
}

bool AndroidLeaderboard::IsSignIn() { return client_->isAuthenticated(); }

void AndroidLeaderboard::SignIn(Callback callback, bool silent) {
    // Stored before authenticate because the client may answer at once. There is one slot, so a
    // second SignIn replaces a callback still waiting.
    signInSuccessCallback = std::move(callback);
    write(std::string("Start SignIn ") + (silent ? "True" : "False"));
    std::weak_ptr<AndroidLeaderboard> self = weak_from_this();
    client_->authenticate(silent, [self](bool success) {
        if (auto me = self.lock()) me->SignInCallback(success);
    });
}

void AndroidLeaderboard::SignInCallback(bool success) {
    if (!success) {
        write("SignIn failed");
        return;
    }
    write("SignIn success");
    // Taken out first: the callback may start another sign-in that keeps a new one.
    Callback callback = std::move(signInSuccessCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    signInSuccessCallback = nullptr;
    if (callback) callback();
}

void AndroidLeaderboard::ReportScore(const std::string& leaderboardId, int64_t score, Callback callback) {
    // Remembered before the answer, so even a failed report decides which board opens next.
    lastLeaderboardId = leaderboardId;
    write("ReportScore " + std::to_string(score) + " to " + leaderboardId);
    engine::World* world = &world_;
    std::weak_ptr<AndroidLeaderboard> self = weak_from_this();
    client_->submitScore(leaderboardId, score, [self, world, callback = std::move(callback)](bool success) {
        if (!self.lock()) return;
        world->log().write(std::string("ReportScore ") + (success ? "done" : "failed"));
        // The caller hears about success only; a failure is just logged.
        if (success && callback) callback();
    });
}

void AndroidLeaderboard::ShowLeaderboard() {
    if (!lastLeaderboardId.empty()) boardToOpen = lastLeaderboardId;
    services::writeInt(world_, progress::keys::GPSignInSilence, 0);
    silence = false;
    if (IsSignIn()) {
        write("ShowLeaderboard " + boardToOpen);
        client_->showBoard(boardToOpen);
        return;
    }
    std::weak_ptr<AndroidLeaderboard> self = weak_from_this();
    // After a successful sign-in ShowLeaderboard runs again and takes the signed-in branch. If
    // sign-in fails, no board opens.
    SignIn(
        [self] {
            if (auto me = self.lock()) me->ShowLeaderboard();
        },
        false);
}
