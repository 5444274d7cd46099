// Shared pieces of the boss tests: a run with no waves and one boss of the run's list spawned
// where the wave director spawns bosses, and watches on the shots it fires.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/animator.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "../run/run_fixture.h"

// Sees copies of one template come into play: a copy that is active now and was not on the
// last look is a new shot (pooled copies count again with each life).
struct ShotWatch {
    std::string name;
    std::unordered_set<engine::ObjectRef> seen;
    std::vector<engine::ObjectRef> fresh;  // new on the last look
    int total = 0;
    void look(engine::World& w) {
        fresh.clear();
        std::unordered_set<engine::ObjectRef> now;
        w.forEachObject([&](engine::GameObject& o) {
            if (o.name != name || !o.activeInHierarchy()) return;
            now.insert(o.ref());
            if (!seen.count(o.ref())) fresh.push_back(o.ref());
        });
        total += static_cast<int>(fresh.size());
        seen = std::move(now);
    }
};

inline std::vector<engine::GameObject*> activeNamedList(engine::World& w, const std::string& name) {
    std::vector<engine::GameObject*> out;
    w.forEachObject([&](engine::GameObject& o) {
        if (o.name == name && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

inline int activeNamed(engine::World& w, const std::string& name) { return static_cast<int>(activeNamedList(w, name).size()); }

class BossRunFixture : public RunFixture {
protected:
    // A launched run with the waves stopped and the boss template `bossName` spawned at the
    // top; the copy's fields may be changed before the next frame starts it.
    engine::GameObject* spawnBoss(const std::string& bossName, float x = 0) {
        launch(1);
        frames(1);
        LevelControll::instance->enabled = false;
        engine::GameObject* templ = nullptr;
        for (const BossInsFor& info : LevelControll::instance->BossINFORs)
            if (info.bossName == bossName) templ = info.Boss.get();
        EXPECT_NE(templ, nullptr) << bossName;
        if (!templ) return nullptr;
        bossObject = &world->instantiate(*templ, {x, 6.5f, 0}, 0);
        return bossObject.get();
    }
    // One frame with the hero kept unhurt (its own timers turn that off again), then the watches look.
    void frame() {
        GameControll::instance->isNotHurt = true;
        frames(1);
        for (ShotWatch* w : watches) w->look(*world);
    }
    void run(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) frame();
    }
    template <class Pred>
    bool until(Pred done, float limit = 30) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) frame();
        return done();
    }
    double now() const { return world->time().time; }
    bool flag(const char* name) const { return bossObject->getComponent<engine::Animator>()->getBool(name); }

    engine::ObjectRef bossObject;
    std::vector<ShotWatch*> watches;
};
