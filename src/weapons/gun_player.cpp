#include "weapons/gun_player.h"

#include <algorithm>
#include <string>

#include "platform/key_value_store.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"
#include "weapons/bullet.h"

using namespace engine;

void GunPlayer::start() {
    // First version of the damage: the hero's stored upgrade value plus 5 per gun level.
    GameControll* gc = GameControll::instance;
    if (!gc) return;
    int32_t base = 50;
    if (GameData::Instance) base = GameData::Instance->store().getInt("DamageValue" + std::to_string(gc->indexPlayer + 1), 50);
    gc->DamePlayer = static_cast<float>(base + 5 * gc->levelSkill);
}

std::string GunPlayer::bulletSprite(int level) const {
    if (bulletSprites.empty()) return {};
    return bulletSprites[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(bulletSprites.size()) - 1))];
}

void GunPlayer::update() {
    if (!loop || !StartGame) return;
    timetoFire -= world().time().frameDelta;
    if (timetoFire > 0) return;
    timetoFire = fireInterval;
    fire();
}

void GunPlayer::fire() {
    if (listBullet.empty()) return;
    const int level = GameControll::instance ? GameControll::instance->levelSkill : 0;
    GameObject* templ = listBullet[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(listBullet.size()) - 1))].get();
    if (!templ) return;
    GameObject* muzzle = firePoint.get() ? firePoint.get() : &gameObject();
    Vec3 at = muzzle->position();
    GameObject& b = world().pool().spawn(*templ, {at.x, at.y, 0}, 0);
    if (auto* bullet = b.getComponent<Bullet>()) bullet->direction = {0, 1};
}

void GunPlayer::UpdateLVbullet() {
    GameControll* gc = GameControll::instance;
    if (gc && gc->levelSkill > 18) gc->DamePlayer += gc->indexPlayer == 0 ? 10.0f : gc->indexPlayer * 10.0f;
}

void GunPlayer::USeHyperSkill() {
    sfx::play("HyperSkill");
    if (GameControll* gc = GameControll::instance) gc->startCoroutine(gc->EnemyDameHyperSkill());
}
