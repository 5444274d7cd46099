// A listener for order tests: subscribed after the scene's own handlers, it writes down each
// event it hears, in delivery order, with what `look` reads at that moment (what the handlers
// before it have already done).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/world.h"

namespace testsupport {

struct EventProbe : engine::Behaviour<EventProbe> {
    std::vector<std::string> heard;

    template <class E>
    void listen(const std::string& name, std::function<std::string(const E&)> look = {}) {
        world().events().subscribe<E>(*this, [this, name, look](const E& e) {
            heard.push_back(look ? name + " " + look(e) : name);
        });
    }
    static EventProbe& in(engine::World& world) { return world.create("EventProbe").addComponent<EventProbe>(); }
};

inline std::string yesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace testsupport
