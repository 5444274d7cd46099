// The end of a run: the continue countdown after the hero's last life, the continue itself,
// and the results panel with the run's totals and the kill-reward gift boxes.
//
// The results wait in game time, which still runs at the death's half speed. The kill bar's
// geometry is canvas pixels: killBarUnit per kill.
#include <string>

#include "run/run_events.h"
#include "platform/animator.h"
#include "platform/object_pool.h"
#include "platform/tween.h"
#include "platform/ui_elements.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "progress/saturating.h"
#include "run/game_controll.h"
#include "platform/hud_text.h"
#include "run/kill_reward.h"
#include "services/analytics_manager.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

UiRect* rectOf(const ObjectRef& o) { return o ? o->getComponent<UiRect>() : nullptr; }

void showSprite(const ObjectRef& o, const std::string& sprite) {
    if (o)
        if (auto* img = o->getComponent<UiImage>()) img->sprite = sprite;
}

}  // namespace

// --- the countdown -------------------------------------------------------------------------

void GameControll::gameOverCountdown() {
    isNotHurt = true;
    if (timetoCountDown > 0) {
        world().events().publish(ContinueCountdownTicked{});
        if (GameData::Instance) hud::setText(txtDiamonGameOver, std::to_string(GameData::Instance->GetMyDiamond()));
        // Twice the frame time: the clock runs at half speed, so the number falls once a real second.
        timetoCountDown -= 2 * world().time().frameDelta;
        hud::setText(txtCountTime, std::to_string(static_cast<int>(timetoCountDown)));
    } else {
        openResults();
    }
}

void GameControll::openResults() {
    GameData* data = GameData::Instance;
    if (TarvoSDK* sdk = TarvoSDK::instance) {
        sdk->ShowFullScreen();
        sdk->ReportScore("BestScore", data ? data->GetScore() : Score);
    }
    // The death silenced everything; the panel's sounds play again while the music stays quiet.
    if (AudioManager::instance && data) AudioManager::instance->SetVolumeSoundEffect(static_cast<float>(data->GetValueSOUNDEF()));
    if (AnalyticsManager* analytics = AnalyticsManager::instance)
        analytics->sendGameCompleted(AudioManager::instance ? AudioManager::instance->gameCount : 0);
    UiElements::hide(world(), "GameOver");
    UiElements::show(world(), "TotalGame", "Uncategorized");
    PauseAllGame();
    freezeBattlefield();
    ShowEnemyKill();
    sfx::play("GiftPanel");
    for (const char* s : {"Boss1", "Boss2", "ShootPower", "ShootLight", "ShootLaser"}) sfx::stop(s);
    world().events().publish(ResultsShown{});
    isCOuntGift = true;
    isNotHurt = true;
}

void GameControll::CountiouseGame() {
    isGameOver = false;
    timetoCountDown = starttimeCountDown;
    if (PlayerControll* pc = PlayerControll::instance) startCoroutine(pc->ContinouseGame(spriteIndexPlayer));
}

void GameControll::resetUiGameOver() { timetoCountDown = starttimeCountDown; }

void GameControll::btTouchUiGameOver() { timetoCountDown -= 1; }

// --- the results panel -----------------------------------------------------------------------

void GameControll::ShowEnemyKill() {
    GameData* data = GameData::Instance;
    perReward_ = data ? data->GetAmountEnemy() : 1000;
    const int stored = data ? data->GetCountEnemy() : perReward_;
    const KillRewardPlan plan = planKillReward(stored, perReward_, countEnemyKill);

    // The bar starts with the kills already made towards the current box.
    moveKillBar(static_cast<float>(perReward_ - plan.before), 0);

    hud::setText(txtBestScore, std::to_string(data ? data->GetScore() : Score));
    hud::setText(txttotalKill, "x" + std::to_string(countEnemyKill));
    hud::setText(txttotalCoin, "x" + std::to_string(money));
    hud::setText(txttotalFood, "x" + std::to_string(countFood));
    hud::setText(txttotalDiam, "x" + std::to_string(countDiamond));
    hud::setText(txtCountEnemyKill, std::to_string(plan.before));

    afterRunMissing_ = plan.afterRun;
    du = plan.surplus;
    // Everything this run earns is banked now, so leaving the panel early or closing the game
    // during the animation loses nothing: the final count and every box's prize.
    prizes_.clear();
    nextPrize_ = 0;
    for (int i = 0; i < plan.boxes; ++i) {
        Prize p;
        p.money = world().random().range(1, 100);
        p.food = world().random().range(1, 100);
        prizes_.push_back(p);
        if (data) {
            data->PlusMoney(p.money);
            data->PlusFood(p.food);
        }
    }
    if (data) data->SetCountEnemy(plan.finalMissing);

    _Count = static_cast<float>(plan.before);
    startCoroutine(plusCountEnemy());
}

void GameControll::moveKillBar(float kills, float duration) {
    const float dx = kills * killBarUnit;
    auto* tweens = world().system<TweenSystem>();
    auto shift = [&](const ObjectRef& target, bool width) {
        UiRect* r = rectOf(target);
        if (!r) return;
        float& field = width ? r->sizeDelta.x : r->anchoredPosition.x;
        if (duration <= 0 || !tweens) {
            field += dx;
            return;
        }
        Ref<UiRect> ref = r;
        tweens->tweenFloat(r->gameObject(), field, field + dx, duration, [ref, width](float v) {
            if (!ref) return;
            (width ? ref->sizeDelta.x : ref->anchoredPosition.x) = v;
        });
    };
    shift(imgfloow, false);
    shift(imgCount, true);
}

void GameControll::animateCount(float from, float to, float duration) {
    _Count = from;
    auto* tweens = world().system<TweenSystem>();
    if (!tweens || duration <= 0) {
        _Count = to;
        return;
    }
    Ref<GameControll> self = this;
    tweens->tweenFloat(gameObject(), from, to, duration, [self](float v) {
        if (self) self->_Count = v;
    });
}

// Every 0.02 s the counter shows the running number with a tick, until it reaches its target.
Task GameControll::tickCounter(bool upwards) {
    for (;;) {
        hud::setText(txtCountEnemyKill, std::to_string(static_cast<int>(_Count)));
        sfx::play("ProgressTick");
        co_await WaitSeconds{0.02f};
        const int shown = static_cast<int>(_Count);
        if (upwards ? shown >= deltaNumber : shown <= deltaNumber) break;
    }
    hud::setText(txtCountEnemyKill, std::to_string(deltaNumber));
}

Task GameControll::plusCountEnemy() {
    const int n = static_cast<int>(_Count) - afterRunMissing_;  // kills that count towards this box
    co_await WaitSeconds{0.5f};
    if (uitotalGift)
        if (auto* anim = uitotalGift->getComponent<Animator>()) anim->setBool("Next", true);
    moveKillBar(static_cast<float>(n), 1);
    deltaNumber = static_cast<int>(_Count) - n;
    animateCount(_Count, static_cast<float>(deltaNumber), 1);
    co_await WaitSeconds{0.02f};
    if (n > 0) co_await tickCounter(false);
    co_await WaitSeconds{0.1f};
    if (afterRunMissing_ > 0) {
        hud::setActive(btDoneMenu, true);
        co_return;
    }
    world().log().write("ENOPEEEE");
    if (UiRect* bar = rectOf(imgCount)) bar->sizeDelta.x += 2 * killBarUnit;
    co_await NextFrame{};
    co_await WaitSeconds{0.1f};
    co_await openGiftBox(false);
    startCoroutine(checkDu());
    if (du > 0) {
        hud::setActive(btDoneMenu, true);
        co_return;
    }
    world().log().write("Du 00000");
    co_await emptyBarAndCountUp();
}

// The box shakes faster and faster, bursts with a firework and shows its money, then its food.
Task GameControll::openGiftBox(bool surplusPacing) {
    const Prize prize = nextPrize_ < prizes_.size() ? prizes_[nextPrize_] : Prize{};
    ++nextPrize_;
    hud::setActive(uiOpenGift, true);
    for (int i = 0; i < 6; ++i) {
        sfx::play("GiftBox");
        co_await WaitSeconds{0.1f};
    }
    for (int i = 0; i < 6; ++i) {
        sfx::play("GiftBox");
        co_await WaitSeconds{0.08f};
    }
    sfx::play("GiftBox");
    co_await WaitSeconds{0.06f};

    sfx::play("GiftBox");
    hud::setActive(imgOpenGift, false);
    if (GameObject* fx = fireworkEffect.get()) world().pool().despawn(&world().pool().spawn(*fx, {0, 0, 0}, fx->rotation()), 2);
    co_await WaitSeconds{0.5f};

    sfx::play("GiftShow");
    showSprite(imgwhatGift, spCoin);
    hud::setActive(pnShowGift, true);
    hud::setText(txtCountGift, std::to_string(prize.money));
    co_await WaitSeconds{0.5f};
    hud::setActive(pnShowGift, false);
    showSprite(imgwhatGift, spFood);
    co_await WaitSeconds{0.5f};
    sfx::play("GiftShow");
    hud::setActive(pnShowGift, true);
    hud::setText(txtCountGift, std::to_string(prize.food));
    co_await WaitSeconds{surplusPacing ? 0.5f : 0.2f};
    showSprite(imgwhatGift, spCoin);
    hud::setActive(pnShowGift, false);
    co_await WaitSeconds{surplusPacing ? 0.5f : 0.2f};
    hud::setActive(uiOpenGift, false);
    hud::setActive(imgOpenGift, true);
    if (!surplusPacing) co_await WaitSeconds{0.2f};
}

// After a box was hit exactly: the bar empties and the counter runs up to a full box again.
Task GameControll::emptyBarAndCountUp() {
    moveKillBar(static_cast<float>(-perReward_), 2);
    deltaNumber = perReward_;
    animateCount(0, static_cast<float>(perReward_), 1);
    co_await WaitSeconds{0.02f};
    co_await tickCounter(true);
    hud::setActive(btDoneMenu, true);
}

Task GameControll::checkDu() {
    if (du < 1) co_return;
    if (du >= perReward_) {
        world().log().write(du == perReward_ ? "Du==1000" : "Du>1000");
        co_await openGiftBox(true);
        if (du == perReward_) {
            du = 0;
            co_await emptyBarAndCountUp();
        } else {
            du -= perReward_;
            if (du < perReward_) hud::setActive(btDoneMenu, true);
            co_await checkDu();
        }
        co_return;
    }
    world().log().write("Du<1000");
    deltaNumber = perReward_ - du;
    moveKillBar(static_cast<float>(-(deltaNumber / 2) * 2), 1);
    animateCount(0, static_cast<float>(deltaNumber), 1);
    co_await WaitSeconds{0.02f};
    co_await tickCounter(true);
    hud::setActive(btDoneMenu, true);
}

int GameControll::giftBoxMoney() const {
    int sum = 0;
    for (const Prize& p : prizes_) sum = progress::saturatingAdd(sum, p.money);
    return sum;
}
