// A game-services client that keeps every sign-in answer until the test releases it, and
// notes each call.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/game_services_client.h"

// Holds sign-in callbacks in a queue and runs one per answer() call, oldest first, so a test can
// look at the code under test while a sign-in is still open. Score submissions don't wait:
// submitScore() runs its callback before it returns, with whatever submitsSucceed says.
class PendingClient : public GameServicesClient {
public:
    std::deque<std::pair<bool, std::function<void(bool)>>> signIns;  // silent?, answer
    std::vector<std::string> calls;
    bool authenticated = false;
    bool submitsSucceed = true;
    GamePlayer me{"Ada", "A-1", false};

    void activate() override { calls.push_back("activate"); }
    void authenticate(bool silent, std::function<void(bool)> answer) override {
        calls.push_back(silent ? "authenticate silent" : "authenticate prompt");
        signIns.push_back({silent, std::move(answer)});
    }
    bool isAuthenticated() const override { return authenticated; }
    GamePlayer player() const override { return me; }
    void submitScore(const std::string& board, int64_t score, std::function<void(bool)> answer) override {
        calls.push_back("submit " + board + " " + std::to_string(score));
        answer(submitsSucceed);
    }
    void showBoard(const std::string& board) override { calls.push_back("show " + board); }
    void answer(bool success) {
        // The queue must not be empty here. The entry leaves it before fn runs, so a callback that
        // signs in again just queues a new one.
        auto [silent, fn] = std::move(signIns.front());
        signIns.pop_front();
        // Updated before fn, which may read it; a later failure leaves true as true.
        authenticated = authenticated || success;
        fn(success);
    }
};
