/*
 * Resolves the field and handler names in a loaded screen against the tables of the controllers
 * given to a binder, then stores objects or attaches widget listeners. A bind first empties the
 * list fields it is about to fill, then assigns objects, then connects handlers, and gathers
 * mismatches as text instead of stopping at the first. Each controller entry remembers which
 * fields have received an object. That record lasts across binds, so several screens can fill one
 * controller, and the unbound-field query is meaningful only after they have all been bound.
 */
#include "platform/ui_binding.h"

#include <algorithm>

#include "platform/ui_panel.h"
#include "platform/ui_screen.h"
#include "platform/ui_widgets.h"

namespace engine {

const UiBindingTable::Field* UiBindingTable::field(std::string_view name) const {
    // Names match exactly and the first one registered wins. The result points into the table's
    // own vector, so it holds only while the table lives and does not grow.
    for (const Field& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const UiBindingTable::Handler* UiBindingTable::handler(std::string_view name) const {
    for (const Handler& h : handlers_)
        if (h.name == name) return &h;
    return nullptr;
}

namespace {

// Splits "Type::name" into "Type" (returned) and "name" (left in `name`); "" when unqualified.
std::string qualifier(std::string& name) {
    // Only the first "::" splits: "PetShopControll::btnExitOpenEggs" returns "PetShopControll" and
    // leaves "btnExitOpenEggs". The type is copied out before `name` is overwritten, because both
    // come from the same string.
    const size_t at = name.find("::");
    if (at == std::string::npos) return {};
    std::string type = name.substr(0, at);
    name = name.substr(at + 2);
    return type;
}

// How many steps up from `widget` `owner` is (0 = the same object); -1 when it is not above it.
int ancestorDistance(const GameObject* widget, const GameObject* owner) {
    // A widget inside a panel inside the owner gives 2. A null widget or owner gives -1, the same
    // as an unrelated branch.
    int steps = 0;
    for (const GameObject* o = widget; o && owner; o = o->parent(), ++steps)
        if (o == owner) return steps;
    return -1;
}

const char* widgetName(UiScreen::Widget w) {
    switch (w) {
        case UiScreen::Widget::Button: return "button";
        case UiScreen::Widget::Slider: return "slider";
        case UiScreen::Widget::Toggle: return "toggle";
        case UiScreen::Widget::Panel: return "panel";
    }
    return "widget";
}

}  // namespace

std::vector<std::string> UiBinder::bind(const UiScreen& screen) {
    std::vector<std::string> problems;
    const std::string& src = screen.source;

    // List fields are filled from scratch by the screens that name them.
    for (Entry& e : controllers_) {
        Component* c = e.controller.get();
        if (!c) continue;
        for (const UiScreen::FieldUse& use : screen.fields) {
            // The size test keeps a bare "[]" as it is, so stripping the suffix never leaves an
            // empty name.
            std::string name = use.field.size() > 2 && use.field.ends_with("[]") ? use.field.substr(0, use.field.size() - 2) : use.field;
            const std::string type = qualifier(name);
            if (!type.empty() && e.typeName != type) continue;
            const UiBindingTable::Field* f = e.table->field(name);
            // A list already in `bound` was filled by an earlier bind and keeps its objects, so a
            // second screen appends to it. `bound` does not change during this pass, so clearing
            // the same list again for its next object is harmless.
            if (f && f->list && std::find(e.bound.begin(), e.bound.end(), name) == e.bound.end()) f->clear(*c);
        }
    }

    for (const UiScreen::FieldUse& use : screen.fields) {
        const bool asList = use.field.size() > 2 && use.field.ends_with("[]");
        std::string name = asList ? use.field.substr(0, use.field.size() - 2) : use.field;
        const std::string type = qualifier(name);
        int found = 0;
        for (Entry& e : controllers_) {
            if (!type.empty() && e.typeName != type) continue;
            const UiBindingTable::Field* f = e.table->field(name);
            Component* c = e.controller.get();
            if (!f || !c) continue;
            // Counted before the list check, so a field of the wrong shape gives one message about
            // its shape and not a second one saying that no controller has it.
            ++found;
            if (f->list != asList) {
                problems.push_back(src + ": object " + use.object->name + ": " + e.typeName + "." + name +
                                   (f->list ? " is a list (name it " + name + "[])" : " is not a list"));
                continue;
            }
            // An unqualified name reaches each live controller that offers it, even though that is
            // reported below. When two objects name the same single field, the later one replaces
            // the earlier.
            f->assign(*c, use.object);
            if (std::find(e.bound.begin(), e.bound.end(), name) == e.bound.end()) e.bound.push_back(name);
        }
        if (found == 0) problems.push_back(src + ": object " + use.object->name + ": no controller has a field " + name);
        if (found > 1) problems.push_back(src + ": object " + use.object->name + ": field " + name + " is offered by several controllers");
    }

    for (const UiScreen::HandlerUse& use : screen.handlers) {
        const Entry* owner = nullptr;
        const UiBindingTable::Handler* h = nullptr;
        int found = 0;
        std::string handlerName = use.handler;
        const std::string type = qualifier(handlerName);
        int bestDepth = -1;  // of the nearest controller above the widget, when several offer the handler
        for (const Entry& e : controllers_) {
            if (!type.empty() && e.typeName != type) continue;
            if (const auto* candidate = e.table->handler(handlerName)) {
                ++found;
                const int depth = ancestorDistance(use.object, e.controller.gameObject());
                // The first candidate is taken whatever its depth, and a later one must be an
                // ancestor and strictly nearer. Depths -1, 2, 1 in turn end on the third
                // controller; on equal depths the one added first stays.
                if (!owner || (depth >= 0 && (bestDepth < 0 || depth < bestDepth))) {
                    owner = &e;
                    h = candidate;
                    bestDepth = depth;
                }
            }
        }
        if (found > 1 && bestDepth >= 0) found = 1;  // the controller on the widget's own branch wins
        const std::string what = src + ": " + widgetName(use.widget) + " " + use.object->name + ": ";
        if (found == 0) {
            problems.push_back(what + "no handler " + use.handler);
            continue;
        }
        // Reached only when no candidate is above the widget. Nothing is attached then, since
        // picking one would depend on the order of add().
        if (found > 1) {
            problems.push_back(what + "handler " + use.handler + " is offered by several controllers");
            continue;
        }
        // The listeners capture these by value because they run long after this loop's locals are
        // gone, and they must not depend on the binder's entries.
        Ref<Component> target = owner->controller;
        const UiBindingTable::Handler handler = *h;
        bool fits = true;
        switch (use.widget) {
            case UiScreen::Widget::Button:
                if (handler.kind != UiBindingTable::HandlerKind::Plain) fits = false;
                else if (auto* b = use.object->getComponent<UiButton>())
                    b->addListener([target, handler] {
                        if (Component* c = target.get()) handler.plain(*c);
                    });
                break;
            case UiScreen::Widget::Slider:
                if (handler.kind != UiBindingTable::HandlerKind::Float) fits = false;
                else if (auto* s = use.object->getComponent<UiSlider>())
                    s->onValueChanged.addListener([target, handler](float v) {
                        if (Component* c = target.get()) handler.withFloat(*c, v);
                    });
                break;
            case UiScreen::Widget::Panel:
                if (handler.kind != UiBindingTable::HandlerKind::Plain) fits = false;
                else if (auto* p = use.object->getComponent<UiPanel>())
                    p->onBack.addListener([target, handler] {
                        if (Component* c = target.get()) handler.plain(*c);
                    });
                break;
            case UiScreen::Widget::Toggle:
                // A toggle accepts two kinds of handler, so only Float is refused here; which of
                // the two to call is decided when the value changes.
                if (handler.kind == UiBindingTable::HandlerKind::Float) fits = false;
                else if (auto* t = use.object->getComponent<UiToggle>())
                    t->onValueChanged.addListener([target, handler](bool on) {
                        Component* c = target.get();
                        if (!c) return;
                        if (handler.kind == UiBindingTable::HandlerKind::Bool) handler.withBool(*c, on);
                        else if (on) handler.plain(*c);
                    });
                break;
        }
        if (!fits) problems.push_back(what + owner->typeName + "." + handlerName + " takes the wrong argument for a " + widgetName(use.widget));
    }
    return problems;
}

std::vector<std::string> UiBinder::unboundFields(const std::string& typeName) const {
    std::vector<std::string> missing;
    // Controllers added under the same type name are checked separately, so a field that two of
    // them lack is listed twice.
    for (const Entry& e : controllers_) {
        if (e.typeName != typeName) continue;
        for (const UiBindingTable::Field& f : e.table->fields())
            if (std::find(e.bound.begin(), e.bound.end(), f.name) == e.bound.end()) missing.push_back(typeName + "." + f.name + " has no object");
    }
    return missing;
}

}  // namespace engine
