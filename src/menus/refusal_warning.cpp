/*
 * Lends the shortage warning another title and text for one showing. showRefusal saves each text
 * it replaces in a RefusalTexts component on the warning's object and then shows the warning; when
 * that object is disabled, the component writes the saved texts back.
 */
#include "menus/refusal_warning.h"

#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// On the warning's object while it shows other texts: puts its own back as it hides.
class RefusalTexts : public Behaviour<RefusalTexts> {
public:
    std::vector<std::pair<ObjectRef, std::string>> originals;
    void onDisable() override {
        for (auto& [object, text] : originals)
            if (auto* t = object ? object->getComponent<UiText>() : nullptr) t->text = text;
        // Clearing makes the next refusal save the texts afresh, with whatever they read by then.
        originals.clear();
    }
};

}  // namespace

namespace menus {

void showRefusal(World& world, const std::string& element, const std::string& title, const std::string& text) {
    world.log().write(title + " " + text);
    GameObject* warning = UiElements::find(world, element);
    if (!warning) return;
    auto* restorer = warning->getComponent<RefusalTexts>();
    // The restorer is added once and reused, so texts saved by an earlier call are still found.
    if (!restorer) restorer = &warning->addComponent<RefusalTexts>();
    std::vector<UiText*> texts;
    warning->getComponentsInChildren(texts, true);
    UiText* titleText = nullptr;
    UiText* bodyText = nullptr;
    for (UiText* t : texts) {
        const std::string& name = t->gameObject().name;
        // The first match of each kind wins; a second "Title" is passed over, as it cannot also
        // end in "Text".
        if (!titleText && endsWith(name, "Title")) titleText = t;
        else if (!bodyText && endsWith(name, "Text")) bodyText = t;
    }
    for (auto [widget, replacement] : {std::pair{titleText, &title}, std::pair{bodyText, &text}}) {
        if (!widget) continue;
        // Shown twice in a row, the first replacement is not the warning's own text.
        bool kept = false;
        for (auto& [object, original] : restorer->originals) kept |= object.get() == &widget->gameObject();
        if (!kept) restorer->originals.emplace_back(&widget->gameObject(), widget->text);
        widget->text = *replacement;
    }
    // Shown last, once both texts are in place.
    UiElements::show(world, element, "Uncategorized");
}

}  // namespace menus
