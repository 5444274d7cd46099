#include "run/text_score.h"

#include <string>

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
    if (UiText* t = textOf(text, gameObject())) t->text = "+ " + std::to_string(Score);
}

void TextScore::start() { startCoroutine(fade()); }

Task TextScore::fade() {
    UiText* t = textOf(text, gameObject());
    Color c = t ? t->color : colors::white;
    float k = 0;
    for (;;) {
        if (t) t->color = c.withAlpha(1 - k);
        k += world().time().frameDelta / fadeDirat;
        // A float sum of frame steps lands a hair short of 1 where whole frames add up to it.
        if (k >= 1 - 1e-4f) break;
        co_await NextFrame{};
    }
    world().destroy(&gameObject());
}
