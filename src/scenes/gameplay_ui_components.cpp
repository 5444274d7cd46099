/*
 * Teaches the screen loader to build the run's own HUD components from JSON. Registration ties
 * each type name to a maker, which adds the component to the object and passes its fields to the
 * reader to be filled in. Malformed key lists and wrong child names are reported as problems on
 * the reader, and building continues with what could be read.
 */
#include "scenes/gameplay_ui_components.h"

#include <string>

#include "platform/animator.h"
#include "platform/ui_screen.h"
#include "run/give_way_to_hero.h"
#include "run/lesson_caption.h"
#include "run/stage_banner.h"
#include "run/status_indicator.h"
#include "run/take_off_on_drag.h"
#include "run/text_score.h"

using namespace engine;
using Json = nlohmann::json;

namespace scenes {

namespace {

// A direct child named by member `key`; nullptr (and a problem) when it names none.
GameObject* childNamed(GameObject& o, JsonObjectReader& p, const char* key) {
    std::string name;
    // An absent member gives nullptr with no problem raised by this function itself, which lets
    // "blink" be left out; makeStatusIndicator checks for "fill" separately.
    if (!p.member(key) || !p.text(key, name)) return nullptr;
    GameObject* child = o.findChild(name);
    if (!child) p.problem(key, o.name + " has no child named " + name);
    return child;
}

// [[t, x, y], ...] into a track; a problem for anything else.
Track<Vec2> keys(JsonObjectReader& state, const char* key) {
    Track<Vec2> track;
    auto m = state.member(key);
    if (!m) return track;
    const Json& list = m->value();
    bool ok = list.is_array();
    // Stops at the first bad entry. In [[0, 1, 1], [0.2, 1.2]] the second has two numbers instead
    // of three, so the whole track is dropped rather than half kept. Times are not checked for
    // order, and an empty list passes as an empty track.
    for (size_t i = 0; ok && i < list.size(); ++i) {
        const Json& k = list[i];
        ok = k.is_array() && k.size() == 3 && k[0].is_number() && k[1].is_number() && k[2].is_number();
        if (ok) track.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}});
    }
    if (!ok) {
        m->problem("must be a list of [time, x, y], got " + JsonNode::shown(list));
        track.clear();
    }
    return track;
}

void makeStatusIndicator(GameObject& o, JsonObjectReader& p) {
    auto& s = o.addComponent<StatusIndicator>();
    s.healthBarRect = childNamed(o, p, "fill");
    s.barImage = childNamed(o, p, "blink");
    p.flag("boss", s.isBoss);
    p.flag("countTime", s.isCountTime);
    p.flag("enemy", s.isEnemy);
    // Tests for the key alone, since childNamed already reports a name that matches no child.
    if (!p.node().value().contains("fill")) p.problem("fill", "a bar needs the child it fills");
}

void makeTextScore(GameObject& o, JsonObjectReader& p) {
    auto& t = o.addComponent<TextScore>();
    p.number("fade", t.fadeDirat);
}

// The file's short keys are separate from the field names ("enemies" fills yieldToEnemies), so
// renaming a field does not break the screen files.
void makeGiveWayToHero(GameObject& o, JsonObjectReader& p) {
    auto& g = o.addComponent<GiveWayToHero>();
    p.number("alpha", g.fadedAlpha);
    p.number("radius", g.heroRadius);
    p.flag("enemies", g.yieldToEnemies);
    p.number("hold", g.holdSeconds);
}

void makeStageBanner(GameObject& o, JsonObjectReader& p) {
    auto& b = o.addComponent<StageBanner>();
    p.number("delay", b.firstDelay);
    p.number("hold", b.holdSeconds);
}

void makeTakeOffOnDrag(GameObject& o, JsonObjectReader& p) { p.number("dragShare", o.addComponent<TakeOffOnDrag>().dragShare); }

void makeLessonCaption(GameObject& o, JsonObjectReader& p) {
    auto& c = o.addComponent<LessonCaption>();
    p.number("hold", c.holdSeconds);
    p.number("fade", c.fadeSeconds);
}

void makeAnimator(GameObject& o, JsonObjectReader& p) {
    // At least one state is required; without the list no Animator is added at all.
    auto states = p.array("states", Need::Required, 1);
    if (!states) return;
    auto& anim = o.addComponent<Animator>();
    states->forEach([&](const JsonNode& node) {
        JsonObjectReader s(node);
        // A state loops unless the file says otherwise, and its transition list stays empty, so
        // states read here do not lead into one another by themselves.
        AnimationState state{"", {}, true, {}};
        // Leaves only this callback: a nameless state is skipped and the following ones are still
        // read.
        if (!s.nonEmptyText("name", state.name, Need::Required)) return;
        s.flag("loop", state.loop);
        state.clip.position = keys(s, "position");
        state.clip.scale = keys(s, "scale");
        s.finish();
        anim.addState(std::move(state));
    });
}

}  // namespace

// Call this before loading the run's screens. The strings are the "type" values used in the screen
// files, so changing one means changing those files too.
void registerGameplayUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("StatusIndicator", makeStatusIndicator);
    loader.registerComponent("TextScore", makeTextScore);
    loader.registerComponent("Animator", makeAnimator);
    loader.registerComponent("GiveWayToHero", makeGiveWayToHero);
    loader.registerComponent("StageBanner", makeStageBanner);
    loader.registerComponent("TakeOffOnDrag", makeTakeOffOnDrag);
    loader.registerComponent("LessonCaption", makeLessonCaption);
}

}  // namespace scenes
