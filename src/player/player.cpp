/*
 * Turns what the hero touches into money, skills and saved food or diamonds, and shows the hero's
 * hit core. Contacts reach Player::onTriggerEnter directly or through PickupZone, which passes
 * them up to its parent; the tag picks the effect, and coins go through bankCoin. HitBoxDot works
 * apart from this, fading its own sprite from the hero's movement and nearby fire.
 */
#include "player/player.h"

#include <algorithm>

#include "enemies/score.h"
#include "platform/physics_system.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "progress/saturating.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"
#include "weapons/gun_player.h"

using namespace engine;

bool bankCoin(GameObject& coin) {
    // A coin touched twice before it is removed pays once, because the first touch leaves its
    // destruction pending.
    if (coin.tag != "Coin" || coin.destroyPending()) return false;
    sfx::playRand("CoinHit_1", "CoinHit_2");
    auto* worth = coin.getComponent<Score>();
    if (GameControll::instance) GameControll::instance->PlusMoney(worth ? worth->myMoney : 1);
    coin.world().destroy(&coin);
    return true;
}

void Player::start() {
    if (PlayerControll::instance) PlayerControll::instance->FindPlayer();
    if (AirControll::instance) AirControll::instance->find();
}

void PickupZone::onTriggerEnter(GameObject& other) {
    if (GameObject* hero = gameObject().parent())
        if (auto* player = hero->getComponent<Player>()) player->onTriggerEnter(other);
}

bool HitBoxDot::fireNear(const Vec3& at) const {
    auto* physics = world().system<PhysicsSystem>();
    if (!physics) return false;
    const int layer = physics->layers().nameToLayer(threatLayer);
    // An unknown layer name must stop here, since shifting by a negative count is undefined.
    if (layer < 0) return false;
    // The area is a square: with a radius of 1.8, fire in a corner counts up to about 2.5 units
    // away.
    const Rect area{{at.x - alertRadius, at.y - alertRadius}, {at.x + alertRadius, at.y + alertRadius}};
    return !physics->overlapBox(area, 1u << layer).empty();
}

void HitBoxDot::lateUpdate() {
    GameObject* hero = gameObject().parent();
    auto* dot = gameObject().getComponent<SpriteRenderer>();
    if (!hero || !dot) return;
    const Vec3 now = hero->position();
    // The first frame has no earlier position to compare with, so placed_ keeps it from counting
    // as movement.
    const bool moving = placed_ && distance(now, last_) > 0.002f;
    last_ = now;
    placed_ = true;
    const float dt = world().time().unscaledDelta;
    const bool wanted = moving || fireNear(now);
    // A full fade in takes 1/8 = 0.125 s and a fade out 1/2.5 = 0.4 s, in unscaled time, so slow
    // motion doesn't stretch them.
    shown_ = std::clamp(shown_ + (wanted ? dt * 8 : -dt * 2.5f), 0.0f, 1.0f);
    dot->visible = shown_ > 0 && hero->getComponent<SpriteRenderer>() && hero->getComponent<SpriteRenderer>()->visible;
    dot->color.a = shown_;
}

void Player::onTriggerEnter(GameObject& other) {
    if (other.destroyPending()) return;
    const std::string& tag = other.tag;
    if (tag == "Coin") {
        bankCoin(other);
        return;
    }
    GameControll* gc = GameControll::instance;
    PlayerControll* pc = PlayerControll::instance;
    if (tag == "GiftMagnet") {
        sfx::play("ItemTwo");
        if (gc) gc->isMagnet = true;
    } else if (tag == "GiftSkill") {
        sfx::play("ItemTwo");
        if (auto* gun = gameObject().getComponentInChildren<GunPlayer>(true)) gun->UpdateLVbullet();
        if (pc) pc->UpdateSKill();
    } else if (tag == "GiftSkillTwo") {
        sfx::play("ItemTwo");
        if (pc) pc->plusHyperSkill();
    } else if (tag == "GiftLaser") {
        sfx::play("Item");
        if (pc) pc->useLaser();
    } else if (tag == "GiftThree") {
        sfx::play("ItemThree");
        if (pc) pc->useSkillD();
    } else if (tag == "GiftFood") {
        sfx::play("ItemTwo");
        // The run's own tally and the saved balance are separate; both are raised here.
        if (gc) gc->countFood = progress::saturatingAdd(gc->countFood, 1);
        if (GameData::Instance) GameData::Instance->PlusFood(1);
    } else if (tag == "GiftDia") {
        sfx::play("ItemTwo");
        if (gc) gc->countDiamond = progress::saturatingAdd(gc->countDiamond, 1);
        if (GameData::Instance) GameData::Instance->PlusDiamond(1);
    } else {
        // Objects with other tags are left in the world: returning here skips the shared destroy
        // below.
        return;
    }
    world().destroy(&other);
}
