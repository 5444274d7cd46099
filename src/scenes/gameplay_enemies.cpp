// The enemy kinds with their guns and flight, the gifts, coins, pets and the simple bosses.
//
// Enemy guns are written through the pattern fields of Gun when it has them; a Gun without
// them (the single-pattern first version) gets the nearest it can do: one bullet straight
// along its muzzle, so the scene runs either way.
#include <string>
#include <type_traits>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_path.h"
#include "enemies/follow_path.h"
#include "enemies/move_path.h"
#include "enemies/score.h"
#include "enemies/spawn_gift.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/content_root.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/trail_renderer.h"
#include "platform/world.h"
#include "player/echo_effect.h"
#include "player/pet.h"
#include "player/player.h"
#include "run/game_controll.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/gun_patterns.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

std::string dataFile(const std::string& name) { return engine::contentPath("data/" + name); }

// --- guns ---------------------------------------------------------------------------------

using Fire = GunFire;

// Guns push their shots once with a force over one 0.02 s physics step on a 1 kg body, so a
// speed in units a second is that force divided by 50.
constexpr float kPushPerUnitSpeed = 50;

// The named pattern of data/guns.json; "" (and only "": the kinds loader checks the names)
// is no gun.
GunPattern patternNamed(const GunPatterns& guns, const std::string& name) {
    // An unknown name gives a pattern without muzzles. makeEnemy tests for that empty list before
    // it adds a normal gun or volley, so a kind without a gun needs no flag of its own.
    const GunPattern* p = guns.find(name);
    return p ? *p : GunPattern{Fire::Plain, {}, {}, 0};
}

// What a gun is loaded with besides its pattern: `muzzles` hang under the gun object,
// `bullets` are templates; `interval` s between shots; a gun that does not keep firing
// shoots one volley.
struct GunLoad {
    // applyPattern unpacks this struct by position, so the fields must keep this order. Swapping
    // the two vectors would still compile and would load bullets as muzzles.
    std::vector<GameObject*> muzzles;
    std::vector<GameObject*> bullets;
    float interval = 1;
    bool keepFiring = true;
    GameObject* bombEffect = nullptr;  // what a bomb shot bursts into
};

// Writes a pattern onto a gun.
template <class G>
void applyPattern(G& gun, const GunPattern& p, const GunLoad& load) {
    // The names bind by position to the fields of GunLoad, not by name; a field added there needs
    // a name here as well.
    const auto& [muzzles, bullets, interval, keepFiring, bombEffect] = load;
    // The gun is switched on here whatever its pattern. A caller that wants it to start silent
    // must clear the flag after this call, as makePet does.
    gun.StartGame = true;
    // The test is made at compile time on the type G. The branch not taken is not instantiated, so
    // it may name fields that G lacks; this works only while the function stays a template.
    if constexpr (requires { gun.Normal; gun.firePoint; gun.bullet; gun.starttimeDelay; }) {
        gun.firePoint.clear();
        for (GameObject* m : muzzles) gun.firePoint.push_back(m);
        gun.bullet.clear();
        for (GameObject* b : bullets) gun.bullet.push_back(b);
        gun.starttimeDelay = interval;
        gun.loop = keepFiring;
        // Turns units a second into the push force. A pattern speed of 12 becomes 600: over 0.02 s
        // on 1 kg that force gives 600 * 0.02 = 12 units a second.
        gun.bulletSpeed = p.bulletSpeed * kPushPerUnitSpeed;
        // The cases only switch flags on and never clear those of another pattern. The gun should
        // therefore be freshly added; a second pattern on the same gun would be mixed with the
        // first.
        switch (p.fire) {
            case Fire::Plain: gun.Normal = true; break;
            case Fire::Burst:
                gun.Normal = gun.isFireRate = true;
                // A burst has two clocks: these shots follow each other 0.14 s apart, while
                // starttimeDelay holds the interval set above.
                gun.startFireRate = 3;
                gun.startTimeToFire = 0.14f;
                break;
            case Fire::Spin:
                gun.Normal = gun.isRotateRandom = true;
                gun.rotateAmount = 40;
                break;
            case Fire::Grow: gun.Normal = gun.isScaleInit = true; break;
            case Fire::Curve:
                gun.Normal = gun.isCurve = gun.differentBullet = gun.isDown = true;
                // The curve speed stays in units a second, without the factor of 50 that
                // bulletSpeed got above.
                gun.curveSpeed = p.bulletSpeed;
                break;
            case Fire::RandomMuzzle: gun.RandomPoin = true; break;
            case Fire::RandomCurve:
                gun.RandomPoinCurve = gun.isDown = true;
                gun.curveSpeed = p.bulletSpeed;
                break;
            case Fire::RingToMuzzles: gun.MovetoPOS = true; break;
            case Fire::YoYo:
                gun.YoYo = true;
                // The yo-yo pattern gets the interval in a second field besides starttimeDelay, so
                // both carry the same number of seconds.
                gun.startTimeToFire = interval;
                break;
            case Fire::Glide:
                gun.isMoveto = true;
                // Glide is the one pattern that takes the burst effect; for the others the
                // bombEffect in the load is ignored.
                gun.bombEffect = bombEffect;
                gun.startTimeToShoot = 0.5f;
                break;
            case Fire::Homing: gun.ArrayMove = true; break;
        }
    } else {
        (void)p;
        // This kind of gun holds a single bullet choice, so only the first template is used. With
        // no bullets the list stays empty.
        gun.listBullet.clear();
        if (!bullets.empty()) gun.listBullet.push_back(bullets.front());
        // Such a gun has no loop flag here, so a single volley is imitated by a wait of 1000 s
        // before the next shot.
        gun.fireInterval = keepFiring ? interval : 1000.0f;  // one volley unless it keeps firing
    }
}

// Sets the enemy flag only where the bullet type has one; for another type the call compiles to
// nothing. It must stay a template, since the requires test needs a dependent type.
template <class B>
void markEnemyBullet(B& b) {
    if constexpr (requires { b.isEnemy; }) b.isEnemy = true;
    else (void)b;
}

// Marks a bullet as a pet's and stores its damage, under whichever pair of field names the type
// has. A type with neither pair fails to compile instead of quietly losing its damage.
template <class B>
void markPetBullet(B& b, float damage) {
    if constexpr (requires { b.isPet; b.Dame; }) {
        b.isPet = true;
        b.Dame = damage;
    } else {
        b.fromPet = true;
        b.petDamage = damage;
    }
}

// Sets the pet flag where the gun type has it, and otherwise does nothing.
template <class G>
void markPetGun(G& gun) {
    if constexpr (requires { gun.isPET; }) gun.isPET = true;
    else (void)gun;
}

template <class B>
void markYoYoBullet(B& b) {
    b.YoYo = true;
}

// The weapons half's enemy bullet of that name, or a plain stand-in made here once.
GameObject* enemyBullet(World& world, Templates& t, const std::string& name) {
    if (auto it = t.enemyBullets.find(name); it != t.enemyBullets.end() && it->second) return it->second;
    struct Look {
        const char* picture;
        Vec2 size;
    };
    // The name is searched for these words from top to bottom, with case counting, and the first
    // hit wins: a name holding both Needle and Ring gets the needle picture. A name with none of
    // the words gets the round orb.
    const Look look = name.find("Needle") != std::string::npos ? Look{"bullet_enemy_needle", {0.18f, 0.5f}}
                      : name.find("Ring") != std::string::npos ? Look{"bullet_enemy_ring", {0.34f, 0.34f}}
                      : name.find("Star") != std::string::npos ? Look{"bullet_enemy_star", {0.36f, 0.36f}}
                      : name.find("Mine") != std::string::npos ? Look{"bullet_boss_petal", {0.4f, 0.4f}}
                                                               : Look{"bullet_enemy_orb", {0.3f, 0.3f}};
    GameObject& b = makeBullet(world, {.name = name, .picture = look.picture, .size = look.size, .speed = 4.5f});
    if (!b.getComponent<Rigidbody2D>()) {
        auto& body = b.addComponent<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        body.setGravityScale(0);
    }
    auto* bullet = b.getComponent<Bullet>();
    markEnemyBullet(*bullet);
    // Only this exact name gets the yo-yo treatment. Its body is made dynamic and given a gravity
    // scale, so the shot is pulled back down after it is pushed; a kinematic body would ignore
    // gravity.
    if (name == "EnemyYoYo") {
        markYoYoBullet(*bullet);
        b.getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
        b.getComponent<Rigidbody2D>()->setGravityScale(0.35f);
    }
    // Storing the template makes the next request for this name return the same object. Guns that
    // name the same bullet therefore share it, and a change to the template reaches them all.
    t.enemyBullets[name] = &b;
    return &b;
}

// Where a gun object sits and how it fires: aiming at `aim` degrees (180: down), `interval` s
// between shots.
struct GunMount {
    float aim = 0;
    float interval = 1;
    // False asks for one volley; applyPattern passes it on as the loop flag or as a very long
    // interval.
    bool keepFiring = true;
};

// A gun object under `parent`, with its muzzles.
Gun& addGun(World& world, Templates& t, GameObject& parent, const GunPattern& p, const GunMount& mount) {
    // Builds the object tree first, gun object and then muzzles, and adds the Gun component after
    // it, so that applyPattern can hand over finished lists. The gun hangs under the parent and
    // turns with it.
    GameObject& g = world.create("Gun", &parent);
    g.localRotation = mount.aim;
    std::vector<GameObject*> muzzles;
    // Muzzle angles are relative to the gun, so the mount's aim turns the whole fan. With aim 180,
    // a muzzle at 10 ends up at 190 in the parent's frame.
    for (float angle : p.muzzles) {
        GameObject& m = world.create("FirePoint", &g);
        m.localRotation = angle;
        // Puts the muzzle 0.35 units from the gun's centre in the direction it points: angle 0
        // gives (0, 0.35) and angle 180 gives (0, -0.35). Shots thus start on a small circle
        // instead of in one spot.
        m.localPosition = Vec3(rotate({0, 0.35f}, angle), 0);
        muzzles.push_back(&m);
    }
    std::vector<GameObject*> bullets;
    // The first use of a name may create its bullet template here, so loading a gun can add to
    // t.enemyBullets.
    for (const std::string& n : p.bullets) bullets.push_back(enemyBullet(world, t, n));
    auto& gun = g.addComponent<Gun>();
    applyPattern(gun, p,
                 {.muzzles = muzzles, .bullets = bullets, .interval = mount.interval, .keepFiring = mount.keepFiring, .bombEffect = t.fx.explosion});
    return gun;
}

// What an enemy on a fixed path fires at each shot: a short-lived emitter with the pattern.
GameObject& makeVolley(World& world, Templates& t, const std::string& name, const GunPattern& p) {
    // The prefix keeps the emitter's object name apart from that of the enemy template, which is
    // made from the same kind name.
    GameObject& v = templ(world, "Volley_" + name);
    // Spin and YoYo go on firing for as long as the emitter lives, p.volleyGap seconds apart. The
    // other patterns shoot one volley, and the enemy's own shot timing brings the next emitter.
    const bool keepsFiring = p.fire == Fire::Spin || p.fire == Fire::YoYo;
    addGun(world, t, v, p, {.aim = 180, .interval = p.volleyGap, .keepFiring = keepsFiring});
    return v;
}

// --- pickups --------------------------------------------------------------------------------

void addSpin(GameObject& o) {
    // Squeezes the width to 15% and back within 0.5 s while the height stays put, which makes a
    // flat picture look like a disc turning about its upright axis.
    auto& anim = o.addComponent<Animator>();
    AnimationState spin{"Spin", {}, true, {}};
    spin.clip.scale = {{0, {1, 1}}, {0.25f, {0.15f, 1}}, {0.5f, {1, 1}}};
    anim.addState(spin);
}

// Builds the coin that enemies and bosses drop. The upward start speed works against full gravity,
// so the coin hops first and then falls.
GameObject& makeCoin(World& world) {
    GameObject& c = templ(world, "Coin", "Coin", kLayerPickup);
    sprite(c, "coin_small", {0.42f, 0.42f}, 18);
    box(c, {0.4f, 0.4f});
    auto& rb = c.addComponent<Rigidbody2D>();
    rb.setGravityScale(1);
    rb.setVelocity({0, 2.5f});
    c.addComponent<Score>().bigSprite = "coin_big";
    addSpin(c);
    return c;
}

// The tag doubles as the object's name, so each gift can be told apart by tag alone. The glow is a
// colour string that ends in its alpha, which keeps the halo see-through.
GameObject& makeGift(World& world, const std::string& tag, const std::string& picture, const char* glow) {
    GameObject& g = templ(world, tag, tag, kLayerPickup);
    GameObject& halo = world.create("Halo", &g);
    // The halo is a child on layer 17, one below the gift's own 18, so the glow stays behind the
    // picture.
    auto& h = sprite(halo, "fx_glow", {1.2f, 1.2f}, 17);
    h.color = Color::hex(glow);
    h.blend = BlendMode::Additive;
    sprite(g, picture, {0.62f, 0.62f}, 18);
    box(g, {0.55f, 0.55f});
    auto& rb = g.addComponent<Rigidbody2D>();
    rb.setGravityScale(1);
    rb.setVelocity({0, 3});
    // Gifts share the Score component with coins; this flag is what tells the two apart.
    g.addComponent<Score>().notCoin = true;
    auto& anim = g.addComponent<Animator>();
    AnimationState pulse{"Pulse", {}, true, {}};
    pulse.clip.scale = {{0, {1, 1}}, {0.3f, {1.15f, 1.15f}}, {0.6f, {1, 1}}};
    anim.addState(pulse);
    return g;
}

// The position in this list is the meaning of giftOption in the enemy data: option 1 is GiftSkill
// and option 5 is GiftFood. Inserting or reordering entries would change what existing enemies
// drop.
std::vector<GameObject*> makeGifts(World& world) {
    // Drop entries in order; entry 1 is the gun-level gift the drop rule limits.
    return {&makeGift(world, "GiftMagnet", "gift_magnet", "#ff5a7a90"), &makeGift(world, "GiftSkill", "gift_gun", "#ffd23a90"),
            &makeGift(world, "GiftSkillTwo", "gift_hyper", "#b07aff90"), &makeGift(world, "GiftLaser", "gift_laser", "#5ae0ff90"),
            &makeGift(world, "GiftThree", "gift_spread", "#7aff8a90"), &makeGift(world, "GiftFood", "gift_food", "#ffa04a90"),
            &makeGift(world, "GiftDia", "gift_diamond", "#8af0ff90")};
}

// --- pets -----------------------------------------------------------------------------------

enum class PetRole { Shooter, Melee, YoYo };

// Roles repeat every 15 kinds, counted from 1. Kind 20 gives (19 % 15) + 1 = 5, a YoYo; kind 18
// gives 3, a Melee; kind 16 gives 1, a Shooter. The multiples of 3 are tested first, but 5 and 10
// are not among them, so the order of the tests does not matter.
PetRole petRole(int kind) {
    const int base = (kind - 1) % 15 + 1;
    if (base % 3 == 0) return PetRole::Melee;
    if (base == 5 || base == 10) return PetRole::YoYo;
    return PetRole::Shooter;
}

// One bullet template per look, shared by the pets of that look (the side flag the run writes
// on it is then the last placed pet's, as the bullet rule expects).
std::vector<GameObject*> makePetBullets(World& world) {
    // The index in the returned list is the look number that makePet computes, so the list must
    // have four entries in this order.
    std::vector<GameObject*> out;
    for (int look = 0; look < 4; ++look) {
        const std::string n = std::to_string(look + 1);
        GameObject& b = makeBullet(world, {.name = "PetBullet" + n,
                                          .tag = "Bullet",
                                          .layer = kLayerPlayerBullet,
                                          .picture = "bullet_pet_" + n,
                                          .size = {0.32f, 0.32f},
                                          .speed = 12});
        if (!b.getComponent<Rigidbody2D>()) {
            auto& body = b.addComponent<Rigidbody2D>();
            body.setBodyType(BodyType::Kinematic);
            body.setGravityScale(0);
        }
        // Damage rises with the look, not with the pet's stage: 16, 19, 22 and 25.
        markPetBullet(*b.getComponent<Bullet>(), 16.0f + 3.0f * static_cast<float>(look));
        out.push_back(&b);
    }
    return out;
}

// Builds one pet template. Looks share colour and bullet, the stage sets size and strength, and
// the role decides between a dash attack and a gun. Kinds count from 1, and petBullets must hold
// the four templates from makePetBullets.
GameObject& makePet(World& world, int kind, const std::vector<GameObject*>& petBullets) {
    static const char* glows[4] = {"#6aff7a90", "#ffd23a90", "#6ae0ff90", "#ff8ad890"};
    const int stage = GameControll::petStage(kind);
    // Looks cycle every four kinds: kind 1 has look 0, kind 4 has look 3 and kind 5 starts again
    // at 0. The value indexes both glows and petBullets.
    const int look = (kind - 1) % 4;
    const std::string n = std::to_string(kind);
    const PetRole role = petRole(kind);
    GameObject& pet = templ(world, "Pet" + n, "Pet", kLayerPet);
    GameObject& halo = world.create("Halo", &pet);
    auto& h = sprite(halo, "fx_glow", {1.1f + 0.15f * stage, 1.1f + 0.15f * stage}, 13);
    h.color = Color::hex(glows[look]);
    h.blend = BlendMode::Additive;
    // Later stages are drawn larger: 0.70 at stage 1, 0.78 at stage 2 and 0.86 at stage 3. The hit
    // box below stays the same size for all of them.
    const float size = 0.62f + 0.08f * static_cast<float>(stage);
    sprite(pet, "pet_" + n, {size, size}, 14);
    box(pet, {0.5f, 0.5f});
    auto& p = pet.addComponent<Pet>();
    p.isYoyoPet = role == PetRole::YoYo;
    auto& anim = pet.addComponent<Animator>();
    // Bob and Dash hand over to each other on the one bool named Skill, so whatever sets it must
    // also clear it, or the pet stays in its dash pose.
    AnimationState bob{"Bob", {}, true, {{"Dash", TransitionWhen::BoolTrue, "Skill"}}};
    bob.clip.position = {{0, {0, 0}}, {0.5f, {0, 0.08f}}, {1.0f, {0, 0}}};
    bob.clip.scale = {{0, {1, 1}}, {0.5f, {1.08f, 1.08f}}, {1.0f, {1, 1}}};
    AnimationState dash{"Dash", {}, true, {{"Bob", TransitionWhen::BoolFalse, "Skill"}}};
    dash.clip.scale = {{0, {0.9f, 1.2f}}, {0.15f, {1, 1.1f}}, {0.3f, {0.9f, 1.2f}}};
    anim.addState(bob);
    anim.addState(dash);
    // A melee pet damages by touch and is finished inside this block. The early return means it
    // has no PetGun child, so code that looks for a pet's gun must allow for none.
    if (role == PetRole::Melee) {
        p.isDesColl = true;
        auto& dashMove = pet.addComponent<FollowPath>();
        dashMove.isPet = true;
        // Higher stages dash more often: every 2.2 s at stage 1, 1.8 s at stage 2 and 1.4 s at
        // stage 3.
        dashMove.startTimeToFire = 2.6f - 0.4f * static_cast<float>(stage);
        // The after-image is a separate inactive template, not a child, so its copies can stay
        // behind while the pet moves on. It has the pet's picture and size on layer 12, below the
        // pet's 14.
        GameObject& image = templ(world, "PetEcho" + n);
        sprite(image, "pet_" + n, {size, size}, 12).blend = BlendMode::Additive;
        auto& echo = pet.addComponent<EchoEffect>();
        echo.echo = &image;
        echo.startTimetBtwSpawns = 0.04f;
        echo.timeToDestroy = 0.25f;
        auto& trail = world.create("Trail", &pet).addComponent<TrailRenderer>();
        trail.time = 0.25f;
        trail.widthStart = 0.45f;
        trail.colorStart = Color::hex(glows[look]);
        // The trail starts switched off, so the pet leaves no streak while it merely hovers.
        trail.emitting = false;
        trail.layer = 12;
        return pet;
    }
    GameObject& bullet = *petBullets[static_cast<size_t>(look)];
    GameObject& gunObj = world.create("PetGun", &pet);
    gunObj.localPosition = {0, 0.3f, 0};
    std::vector<GameObject*> muzzles;
    // The number of muzzles follows the stage: one straight ahead, two at 6 degrees to either
    // side, then three over 24 degrees. A stage other than 1 or 2 gets the widest fan.
    const std::vector<float> spread = stage == 1 ? std::vector<float>{0} : stage == 2 ? std::vector<float>{-6, 6} : std::vector<float>{-12, 0, 12};
    for (float a : spread) {
        GameObject& m = world.create("FirePoint", &gunObj);
        m.localRotation = a;
        muzzles.push_back(&m);
    }
    // The bullet list in the pattern stays empty because applyPattern takes bullets from the load,
    // not from the pattern. The speed is 12 units a second.
    GunPattern pattern{Fire::Plain, spread, {}, 12};
    // Final forms of every fourth kind send a ring of homing shots instead.
    if (stage == 3 && kind % 4 == 0) pattern.fire = Fire::Homing;
    auto& gun = gunObj.addComponent<Gun>();
    // The look also sets the rate of fire: from 0.38 s between shots for look 0 up to 0.50 s for
    // look 3, so the looks that hit harder shoot more slowly.
    applyPattern(gun, pattern, {.muzzles = muzzles, .bullets = {&bullet}, .interval = 0.38f + 0.04f * static_cast<float>(look)});
    gun.StartGame = false;  // the hero control switches pet guns on and off
    markPetGun(gun);
    return pet;
}

// --- enemies and bosses ---------------------------------------------------------------------

GameObject& makeEnemy(World& world, Templates& t, const EnemyKind& kind, const GunPatterns& guns) {
    // Builds one enemy template from its data row: body, health, animation and drops first, then
    // the flight component that its motion calls for. The effects and gifts in t are read here, so
    // makeEnemyTemplates has to run earlier.
    GameObject& e = templ(world, kind.name, "Enemy", kLayerEnemy);
    sprite(e, kind.picture, {kind.size, kind.size}, 10);
    box(e, {kind.size * 0.76f, kind.size * 0.76f});
    auto& enemy = e.addComponent<Enemy>();
    enemy.stats.MaxHealth = kind.health;
    enemy.dieEffect = t.fx.explosion;
    enemy.Coint = t.fx.coin;
    auto& anim = e.addComponent<Animator>();
    // Idle and Fire follow a single bool named Fire: true enters the recoil squash and false
    // leaves it.
    AnimationState idle{"Idle", {}, true, {{"Fire", TransitionWhen::BoolTrue, "Fire"}}};
    idle.clip.scale = {{0, {1, 1}}, {0.7f, {1.04f, 0.97f}}, {1.4f, {1, 1}}};
    AnimationState fire{"Fire", {}, true, {{"Idle", TransitionWhen::BoolFalse, "Fire"}}};
    fire.clip.scale = {{0, {1.12f, 0.9f}}, {0.1f, {1, 1}}, {0.2f, {1.12f, 0.9f}}};
    anim.addState(idle);
    anim.addState(fire);
    if (kind.gift) {
        enemy.spawnGift = true;
        auto& gifts = e.addComponent<SpawnGift>();
        // Keeps the order of t.gifts, since the option below is an index into this list.
        for (GameObject* g : t.gifts) gifts.listGift.push_back(g);
        // A negative giftOption leaves the drop random. So -1 gives notRand false and option 0,
        // while 3 gives notRand true and option 3. The max keeps a negative number from ever being
        // stored as an index.
        gifts.notRand = kind.giftOption >= 0;
        gifts.option = std::max(kind.giftOption, 0);
    }
    const GunPattern pattern = patternNamed(guns, kind.pattern);
    if (kind.bomber) {
        enemy.isBombber = true;
        // The bomb is a second emitter besides the normal gun. The added "Bomb" keeps its object
        // name apart from the volley made below from kind.name alone.
        enemy.bomBullet = &makeVolley(world, t, kind.name + "Bomb", patternNamed(guns, kBomberPattern));
    }
    switch (kind.motion) {
        // An enemy on a fixed path carries no gun of its own; it is given a volley template to
        // release at each shot.
        case EnemyKind::Motion::Path: {
            auto& p = e.addComponent<EnemyPath>();
            p._x = kind.path;
            p.speed = kind.duration;
            p.startTimeToSkill = kind.fireEvery;
            p.startTimeToFireRate = static_cast<float>(kind.shots);
            p.startTimeToFire = kind.shotGap;
            // Decided by the muzzles, so a kind with no pattern is marked as not firing and its
            // bullet is left unset.
            p.notFire = pattern.muzzles.empty();
            if (!p.notFire) p.bullet = &makeVolley(world, t, kind.name, pattern);
            p.isuseEffAnm = true;
            p.effectFire = t.fx.muzzle;
            p.iceEffect = t.fx.ice;
            p.isNinja = kind.ninja;
            p.ninjaEffect = t.fx.ninjaPuff;
            break;
        }
        case EnemyKind::Motion::Loop: {
            auto& p = e.addComponent<MovePath>();
            p._x = kind.path;
            // The cast drops the fraction: a duration of 4.7 becomes 4, and one below 1 becomes 0.
            p.speed = static_cast<int>(kind.duration);
            // The gun is a child of the enemy with the default aim of 0, so it points along the
            // enemy's own up direction and turns with it.
            if (!pattern.muzzles.empty()) addGun(world, t, e, pattern, {.interval = kind.fireEvery});
            break;
        }
        case EnemyKind::Motion::Patrol: {
            auto& p = e.addComponent<FollowPath>();
            p.listPathPoint = kind.path;
            p.moveSpeed = kind.moveSpeed;
            p.startTimeToFire = kind.fireEvery;
            // The patrol's fireEvery already went to FollowPath, so the gun's pace comes from
            // shotGap instead: a gap of 0.25 s gives a shot every second.
            if (!pattern.muzzles.empty()) addGun(world, t, e, pattern, {.interval = kind.shotGap * 4});
            auto& trail = world.create("Trail", &e).addComponent<TrailRenderer>();
            trail.time = 0.3f;
            trail.widthStart = kind.size * 0.6f;
            trail.colorStart = Color::hex("#ff6a4ad0");
            // Starts off, so the streak does not show until something switches it on.
            trail.emitting = false;
            trail.layer = 9;
            break;
        }
    }
    return e;
}

// A short swelling glow: a muzzle flash, a ninja's vanishing cloud.
struct PuffDef {
    // Used as the template's object name.
    std::string name;
    std::string picture;
    float size = 1;
    const char* tint = "#ffffffff";
};

GameObject& makePuff(World& world, const PuffDef& def) {
    GameObject& fx = templ(world, def.name);
    addGlow(fx, {.picture = def.picture, .lifetime = 0.6f, .size = def.size, .sizeStart = 0.5f, .sizeEnd = 1.3f, .from = Color::hex(def.tint)});
    return fx;
}

}  // namespace

// Makes the shared parts that later builders copy pointers from: makeEnemy and makeBossBody both
// read t.fx.coin, and makeEnemy reads t.gifts. Run later, those templates would have been given
// whatever the fields held before.
void makeEnemyTemplates(World& world, Templates& t) {
    t.fx.coin = &makeCoin(world);
    t.fx.muzzle = &makePuff(world, {.name = "EnemyMuzzle", .picture = "fx_muzzle", .size = 0.7f, .tint = "#ffb070ff"});
    t.fx.ninjaPuff = &makePuff(world, {.name = "NinjaPuff", .picture = "fx_ninja_puff", .size = 1.4f, .tint = "#d8c8ffff"});
    GameObject& ice = templ(world, "IceShell");
    sprite(ice, "fx_ice", {1.2f, 1.2f}, 12).color = Color::hex("#c8f0ffd0");
    t.fx.ice = &ice;
    t.gifts = makeGifts(world);
    // One slot more than there are pets, so a kind from 1 to 45 is its own index. Slot 0 stays
    // null and must not be used as a pet.
    t.pets.assign(46, nullptr);
    const std::vector<GameObject*> petBullets = makePetBullets(world);
    for (int kind = 1; kind <= 45; ++kind) t.pets[static_cast<size_t>(kind)] = &makePet(world, kind, petBullets);
}

// Guns are loaded before kinds because loadEnemyKinds is given the patterns to check names
// against. Problems in either file are logged and do not stop the build; the kinds that were
// returned still get templates.
void makeEnemyKindTemplates(World& world, Templates& t) {
    const GunPatternsResult guns = loadGunPatterns(dataFile("guns.json"));
    for (const std::string& p : guns.problems) world.log().write(p);
    EnemyKindsResult kinds = loadEnemyKinds(dataFile("enemies.json"), guns.patterns);
    for (const std::string& p : kinds.problems) world.log().write(p);
    // The kind's name is the key, so a second kind with the same name would replace the first in
    // the map.
    for (const EnemyKind& kind : kinds.kinds) t.enemies[kind.name] = &makeEnemy(world, t, kind, guns.patterns);
}

}  // namespace scenes::gameplay
