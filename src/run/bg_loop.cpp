/*
 * Scrolls two background tiles downwards and recycles them, so that a pair of sprites passes for
 * an endless picture. Each frame moves both tiles, closes any gap between them, then sends a tile
 * that has reached the bottom back to the top. The child order says which tile is the upper one,
 * so each jump must also reorder the children.
 */
#include "run/bg_loop.h"

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

// Moves `first` to the front of its parent's children by re-appending the others behind it.
void makeFirstChild(GameObject& parent, GameObject* first) {
    // The others are collected first because setParent changes the child list being walked. With
    // children A, B and B as first, A is detached and appended again, giving B, A.
    std::vector<GameObject*> others;
    for (GameObject* c : parent.children())
        if (c != first) others.push_back(c);
    for (GameObject* c : others) {
        c->setParent(nullptr);
        c->setParent(&parent);
    }
}

void BGloop::awake() { instance = this; }

void BGloop::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BGloop::start() {
    ChangeBG();
    if (auto* t = background[0].get()) bgPOS = t->position();
    if (auto* t = background[1].get()) bgPOS1 = t->position();
}

void BGloop::ChangeBG() {
    world().log().write("Change");
    GameControll* gc = GameControll::instance;
    // The gain adds up over calls, the one from start included: at EnemySpeed 3, Speed goes from 4
    // to 5, then 6.
    if (gc) Speed += gc->EnemySpeed / 3;
    if (!gc || gc->listBG.empty()) return;
    // A new level always flies over a new world: draw among the pictures not showing now.
    std::string showing;
    if (auto* t = background[0].get())
        if (auto* s = t->getComponent<SpriteRenderer>()) showing = s->sprite;
    std::vector<std::string> others;
    for (const std::string& p : gc->listBG)
        if (p != showing) others.push_back(p);
    // With a single picture in the list nothing else is left to draw, so it may repeat.
    if (others.empty()) others = gc->listBG;
    const std::string picture = others[static_cast<size_t>(world().random().range(0, static_cast<int>(others.size())))];
    for (auto& tile : background)
        if (auto* o = tile.get())
            if (auto* s = o->getComponent<SpriteRenderer>()) s->sprite = picture;
}

void BGloop::update() {
    if (Stop) return;
    const float dt = world().time().frameDelta;
    for (auto& tile : background)
        if (auto* o = tile.get()) {
            // Down is taken along the tile's own axis, so a rotated tile scrolls the way it faces.
            Vec2 step = rotate({0, -Speed * dt}, o->rotation());
            o->translate({step.x, step.y, 0});
        }
    GameObject& self = gameObject();
    GameObject* c0 = self.child(0);
    GameObject* c1 = self.child(1);
    if (c0 && c1) {
        Distance = distance(c1->position(), c0->position());
        // Only a gap that is too wide is corrected: at 20.50 the lower tile is pulled up to 20.47
        // below child 0.
        if (Distance > kTileLength) {
            Vec2 up = c1->up();
            c1->setPosition(c0->position() - Vec3{up.x, up.y, 0} * kTileLength);
        }
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    for (auto& tile : background) {
        GameObject* o = tile.get();
        if (!o) continue;
        // Viewport y is 0 at the bottom edge of the screen.
        if (cam->worldToViewport(o->position()).y <= 0) {
            o->setPosition(bgPOS1);
            makeFirstChild(self, o);
        }
    }
}
