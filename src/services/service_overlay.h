// The services' own persistent UI canvas, above every scene canvas (sortingLayer 1000): the
// house adverts "UIE - AdVideo" and "UIE - AdFullScreen" and the local leaderboard
// "UIE - Leaderboard", each hidden when not in use.
//
// While anything is up, the game is held as a phone app is while an advert or the game
// services' board covers it: game time frozen (the time scale is saved at the first hold and
// restored at the last release, so a 0.5 slow motion comes back as 0.5) and every sound of
// the AudioManager muted (each source's own mute flag is remembered and put back).
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "services/local_game_services.h"

namespace engine {
class AudioSource;
}

enum class AdCard { Video, FullScreen };

class ServiceOverlay : public engine::Behaviour<ServiceOverlay> {
public:
    static constexpr int kSortingLayer = 1000;
    static constexpr const char* VIDEO = "AdVideo";
    static constexpr const char* FULL_SCREEN = "AdFullScreen";
    static constexpr const char* LEADERBOARD = "Leaderboard";
    static constexpr size_t kRows = LocalGameServices::kTopEntries;

    static inline ServiceOverlay* instance = nullptr;

    struct CardParts {
        engine::ObjectRef root, fill, countdown, hero, tip;
    };
    CardParts video, fullScreen;
    engine::ObjectRef leaderboardPanel, leaderboardBoard, leaderboardEmpty;
    engine::ObjectRef leaderboardWatch;  // WATCH #1: the best entry's replay, when it is kept
    std::vector<engine::ObjectRef> leaderboardRows;  // each: children Rank, Score, Date

    void awake() override;
    void onDestroy() override;

    // The game held while the count is above zero.
    void hold();
    void release();
    bool holding() const { return holds_ > 0; }

    void showCard(AdCard card);
    void hideCard(AdCard card);
    // progress 0..1 of the bar; `countdown` the big line; hero 1..9 in the showcase; tip index.
    void updateCard(AdCard card, float progress, const std::string& countdown, int hero, size_t tip);
    static const std::vector<std::string>& tips();

    void showLeaderboard(const std::string& board, const std::vector<LeaderboardEntry>& entries);
    void hideLeaderboard();

private:
    CardParts& parts(AdCard card) { return card == AdCard::Video ? video : fullScreen; }
    int holds_ = 0;
    float savedTimeScale_ = 1;
    std::vector<std::pair<engine::Ref<engine::AudioSource>, bool>> mutedSources_;
};

// Builds the overlay canvas with its three panels (hidden), a ServiceOverlay and a
// HouseAdNetwork on it, persistent. Returns the canvas object.
engine::GameObject& buildServiceOverlay(engine::World& world);
