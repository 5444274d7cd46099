// Connects a loaded screen to its controllers by name: objects to a controller's fields,
// buttons, sliders and toggles to its handlers.
//
// A controller states once what can be bound, in its own .cpp:
//
//   const engine::UiBindingTable& UIControll::uiBindings() {
//       using Self = UIControll;
//       static const engine::UiBindingTable table = engine::UiBindings<Self>()
//           SKY_UI_FIELDS(btSoundOn, btSoundOff)
//           SKY_UI_HANDLERS(ButtonSoundOn, ButtonSoundOff, setVolumMusic)
//           .table();
//       return table;
//   }
//
// Fields are ObjectRef (one object) or std::vector<ObjectRef> (every object that names the
// field, in screen order). Handlers are void() for buttons and toggles (called when the
// toggle turns on), void(float) for sliders and void(bool) for toggles. Handlers are called
// through a weak reference: a destroyed controller is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/game_object.h"

namespace engine {

class UiScreen;

// What one controller class offers to screens.
class UiBindingTable {
public:
    enum class HandlerKind { Plain, Float, Bool };
    struct Field {
        std::string name;
        bool list = false;
        std::function<void(Component&, GameObject*)> assign;  // a list field appends
        std::function<void(Component&)> clear;                // empties a list field
    };
    struct Handler {
        std::string name;
        HandlerKind kind = HandlerKind::Plain;
        std::function<void(Component&)> plain;
        std::function<void(Component&, float)> withFloat;
        std::function<void(Component&, bool)> withBool;
    };

    const Field* field(std::string_view name) const;
    const Handler* handler(std::string_view name) const;
    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Handler>& handlers() const { return handlers_; }

private:
    template <class T>
    friend class UiBindings;
    std::vector<Field> fields_;
    std::vector<Handler> handlers_;
};

// The builder behind the SKY_UI_ macros.
template <class T>
class UiBindings {
public:
    UiBindings& field(const char* name, ObjectRef T::*member) {
        table_.fields_.push_back({name, false,
                                  [member](Component& c, GameObject* o) { static_cast<T&>(c).*member = ObjectRef(o); },
                                  [](Component&) {}});
        return *this;
    }
    UiBindings& field(const char* name, std::vector<ObjectRef> T::*member) {
        table_.fields_.push_back({name, true,
                                  [member](Component& c, GameObject* o) { (static_cast<T&>(c).*member).emplace_back(o); },
                                  [member](Component& c) { (static_cast<T&>(c).*member).clear(); }});
        return *this;
    }
    UiBindings& handler(const char* name, void (T::*method)()) {
        UiBindingTable::Handler h{name, UiBindingTable::HandlerKind::Plain};
        h.plain = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        table_.handlers_.push_back(std::move(h));
        return *this;
    }
    UiBindings& handler(const char* name, void (T::*method)(float)) {
        UiBindingTable::Handler h{name, UiBindingTable::HandlerKind::Float};
        h.withFloat = [method](Component& c, float v) { (static_cast<T&>(c).*method)(v); };
        table_.handlers_.push_back(std::move(h));
        return *this;
    }
    UiBindings& handler(const char* name, void (T::*method)(bool)) {
        UiBindingTable::Handler h{name, UiBindingTable::HandlerKind::Bool};
        h.withBool = [method](Component& c, bool v) { (static_cast<T&>(c).*method)(v); };
        table_.handlers_.push_back(std::move(h));
        return *this;
    }
    UiBindingTable table() const { return table_; }

private:
    UiBindingTable table_;
};

// Binds screens to a set of live controllers and says what it could not find.
class UiBinder {
public:
    // `typeName` prefixes the messages ("ShopControll.txtMoney ...").
    template <class T>
    UiBinder& add(T& controller, std::string typeName) {
        controllers_.push_back({Ref<Component>(&controller), &T::uiBindings(), std::move(typeName)});
        return *this;
    }
    // Every object that names a field or a handler gets it; returns one line for each name
    // that no controller of this binder has ("ui/menu.json: button ButtonStrat: no handler
    // ButtonStrat"). A name may be qualified with the controller's type name,
    // "PetShopControll::btnExitOpenEggs". When several controllers offer a handler, the one
    // on the widget's own object or nearest above it wins (six egg boxes, each with its own
    // BuyEggs); otherwise, and for fields, a name offered twice is reported.
    std::vector<std::string> bind(const UiScreen& screen);
    // Fields of the controller `typeName` that no screen bound so far gave an object.
    std::vector<std::string> unboundFields(const std::string& typeName) const;

private:
    struct Entry {
        Ref<Component> controller;
        const UiBindingTable* table;
        std::string typeName;
        std::vector<std::string> bound;  // field names given an object
    };
    std::vector<Entry> controllers_;
};

}  // namespace engine

#define SKY_UI_FIELD_ENTRY(member) .field(#member, &Self::member)
#define SKY_UI_HANDLER_ENTRY(method) .handler(#method, &Self::method)
// Up to 64 names per use; use the macro again for more.
#define SKY_UI_FIELDS(...) NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKY_UI_FIELD_ENTRY, __VA_ARGS__))
#define SKY_UI_HANDLERS(...) NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKY_UI_HANDLER_ENTRY, __VA_ARGS__))
