#include "app/content_check.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/shipped_content.h"
#include "app/world_setup.h"
#include "platform/audio_system.h"
#include "platform/store_system.h"
#include "progress/progress_keys.h"
#include "sound/audio_manager.h"

namespace app {

namespace {

// Problems reach the log in two shapes: the loaders' "data/<file>: <path>: <what>" and the
// screens' "Screen: <file>: <what>".
bool isContentProblem(const std::string& line) { return line.rfind("data/", 0) == 0 || line.rfind("Screen: ", 0) == 0; }

// A save folder of its own, gone afterwards: the check never reads nor writes the player's.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyguard-check-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Stage {
    const char* scene;
    int32_t tutorial;  // the run builds its tutorial level apart from the others
};
constexpr Stage kStages[] = {{"Menu", 0}, {"Menu", 3}, {"GamePlay", 0}, {"GamePlay", 3}};

// The settings' two volumes take the catalogue's first entries for the music and the rest for
// the effects: a catalogue that breaks that order plays, but wrongly or not at all.
template <class Note>
void checkSoundGroups(const engine::SoundCatalogue& catalogue, const Note& note) {
    constexpr size_t kMusic = AudioManager::kMusicEntries;
    const auto& entries = catalogue.entries();
    if (entries.size() <= kMusic) {
        note("data/sounds.json: needs the " + std::to_string(kMusic) + " music tracks first, then the effects; has " +
             std::to_string(entries.size()) + " entries");
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].music != (i < kMusic))
            note("data/sounds.json: [" + std::to_string(i) + "]: \"" + entries[i].name + "\" " +
                 (i < kMusic ? "is in the music group (the first " + std::to_string(kMusic) + ") and must be a music track"
                             : "is a music track among the effects"));
}

// A name the code plays that the catalogue lacks is a sound that never plays, with no word
// from the game: the player just hears nothing.
template <class Note>
void checkSoundsPlayed(const engine::SoundCatalogue& catalogue, const Note& note) {
    for (const std::string& name : soundsTheCodePlays())
        if (!catalogue.find(name)) note("data/sounds.json: has no sound \"" + name + "\", which the game plays");
}

}  // namespace

const std::vector<std::string>& soundsTheCodePlays() {
    static const std::vector<std::string> names = {
        // music
        "menuMusic", "introMusic", "gameplayMusic1", "gameplayMusic2", "readyMusic",
        // the run
        "Boss1", "Boss2", "BossWarning", "InitCloud", "BossHeal", "BossAttack", "BossAura", "BossHeat", "BossInit",
        "BossJump", "MonsterAttack", "BossFire", "BossEx", "BossExxx", "BossExxxx", "HyperSkill", "EnemyDie", "enemyHit",
        "PlayerHit", "PlayerDie", "PlayerReSpawn", "CoinHit_1", "CoinHit_2", "ItemTwo", "Item", "ItemThree", "HeroShot",
        "ShootLaser", "ShootLight", "ShootPower", "Wing", "GiftPanel", "GiftBox", "GiftShow", "ProgressTick",
        // the menus
        "ButtonClick", "click", "coinCollect", "c_upgrade_effect1", "buy_egg1", "c_unlock_music", "c_unlock_effect2",
        "C_unlock_effect3", "c_equip", "c_upgrade_music", "buy_egg2", "p_equip", "evolve_process", "evolve_done",
        // the lucky spin's, one per length of a spin ("lucky_spin" + seconds + "s")
        "lucky_spin5s", "lucky_spin6s", "lucky_spin7s", "lucky_spin8s",
    };
    return names;
}

std::vector<std::string> contentProblems() {
    std::vector<std::string> out = petCatalogueProblems();
    std::set<std::string> seen(out.begin(), out.end());
    auto note = [&](const std::string& line) {
        if (seen.insert(line).second) out.push_back(line);
    };
    ScratchFolder save;
    for (const Stage& stage : kStages) {
        WorldSetup setup;
        setup.dataDir = save.path();
        auto world = makeWorld(setup);
        // A catalogue that failed its own reading has said so already.
        if (auto* audio = world->system<engine::AudioSystem>(); audio && audio->catalogue().problems().empty()) {
            checkSoundGroups(audio->catalogue(), note);
            checkSoundsPlayed(audio->catalogue(), note);
        }
        // Built once for the first launch's values, then again at the stage's.
        world->loadSceneNow(stage.scene);
        if (auto* store = world->system<engine::StoreSystem>())
            store->store().setInt(progress::keys::Tutorial.name, stage.tutorial);
        world->loadSceneNow(stage.scene);
        world->frame(1.0f / 60.0f);
        for (const std::string& line : world->log().lines())
            if (isContentProblem(line)) note(line);
        if (!world->quitError().empty()) note(world->quitError());
    }
    return out;
}

}  // namespace app
