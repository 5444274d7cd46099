#include "run/text_score.h"

#include <string>

#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {
UiText* textOf(const ObjectRef& ref, GameObject& self) {
    GameObject* o = ref.get() ? ref.get() : &self;
    return o->getComponentInChildren<UiText>(true);
}
}  // namespace

void TextScore::setText(int Score) {
    score_ = Score;
    if (UiText* t = textOf(text, gameObject())) t->text = "+ " + std::to_string(Score);
}

TextScore* TextScore::youngNeighbour() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    Vec2 here = UiRect::frameOf(gameObject()).rect().center();
    for (GameObject* sibling : parent->children()) {
        if (sibling == &gameObject() || sibling->destroyed() || !sibling->activeInHierarchy()) continue;
        auto* other = sibling->getComponent<TextScore>();
        if (!other || !other->enabled || other->merged_ || other->age_ > mergeSeconds) continue;
        Vec2 d = UiRect::frameOf(*sibling).rect().center() - here;
        if (d.x * d.x + d.y * d.y <= mergeRadius * mergeRadius) return other;
    }
    return nullptr;
}

void TextScore::absorb(int score) {
    setText(score_ + score);
    age_ = 0;
    fadeK_ = 0;
}

void TextScore::start() { startCoroutine(fade()); }

void TextScore::update() {
    // On the first frame, not in start(): the run places a pop-up only after making it.
    if (placed_) return;
    placed_ = true;
    if (TextScore* into = youngNeighbour()) {
        into->absorb(score_);
        merged_ = true;  // removal waits for the end of the frame: no one may merge into this
        world().destroy(&gameObject());
    }
}

Task TextScore::fade() {
    UiText* t = textOf(text, gameObject());
    Color c = t ? t->color : colors::white;
    fadeK_ = 0;
    for (;;) {
        if (t) t->color = c.withAlpha(1 - fadeK_);
        float dt = world().time().frameDelta;
        fadeK_ += dt / fadeDirat;
        age_ += dt;
        // A float sum of frame steps lands a hair short of 1 where whole frames add up to it.
        if (fadeK_ >= 1 - 1e-4f) break;
        co_await NextFrame{};
    }
    world().destroy(&gameObject());
}
