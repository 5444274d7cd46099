/*
 * Connects four listeners to the world's event hub, one function per listener, so whoever
 * announces an event need not know who reacts. Each call pairs an existing object with one of its
 * member functions. Where no event type is written out, it can only come from the handler's own
 * signature.
 */
#include "scenes/event_subscriptions.h"

#include "collection/pet_shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "player/player_events.h"
#include "progress/storage_events.h"
#include "run/run_events.h"
#include "sound/sound_events.h"
#include "weapons/weapon_events.h"

void subscribePetScreens(engine::World& world, PetShopControll& pets) {
    engine::EventHub& events = world.events();
    // Each side's menu pet goes only when that side's stored kind now reads 0.
    events.subscribe<PetLeftCollection>(pets, &PetShopControll::RemovePetLeftAnm);
    // Both sides listen to the same event, so one departure checks left, then right.
    events.subscribe<PetLeftCollection>(pets, &PetShopControll::RemovePetRighttAnm);
    events.subscribe<CollectionSaved>(pets, &PetShopControll::InitStorage);
}

void subscribeHeroFlight(engine::World& world, AirControll& air) {
    // Changing the parameter type of SetSensitivity would change which event this listens to.
    world.events().subscribe(air, &AirControll::SetSensitivity);
}

void subscribeHeroLives(engine::World& world, PlayerControll& lives) {
    world.events().subscribe<HeroHitByBullet>(lives, &PlayerControll::DamgeEnemy);
}

void subscribeRunScreens(engine::World& world, UIControll& ui) {
    engine::EventHub& events = world.events();
    // Two handlers share RunStarting; swapping these lines swaps the order in which they run.
    events.subscribe<RunStarting>(ui, &UIControll::LoadInforSetting);
    events.subscribe<RunStarting>(ui, &UIControll::LoadInforSettingGame);
    events.subscribe(ui, &UIControll::ShowTouchLesson);
    events.subscribe<TouchLessonEnded>(ui, &UIControll::txtToucTutorial);
    events.subscribe(ui, &UIControll::ShowWaitLesson);
    events.subscribe<WaitLessonHidden>(ui, &UIControll::HideWaitLesson);
    events.subscribe<BossStatusChanged>(ui, &UIControll::BossStatus);
    events.subscribe<ContinueCountdownTicked>(ui, &UIControll::GameOver);
    events.subscribe<ResultsShown>(ui, &UIControll::btShowDetail);
    events.subscribe(ui, &UIControll::ShowFinishLesson);
    events.subscribe<TutorialFlightOver>(ui, &UIControll::ButtonMenu);
}
