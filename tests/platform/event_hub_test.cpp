/*
 * Checks how a world's event hub delivers typed events: inside the publish call, to handlers in
 * the order they subscribed. A handler is either tied to a component and ends with it, or held by
 * a Subscription token and ends when that is reset or destroyed. Handlers write what they hear
 * into a vector local to the test, and comparing the whole list shows wrong order, repeats and
 * missed calls alike. Several tests subscribe, unsubscribe, destroy or publish from inside a
 * handler, to fix what happens to a delivery already under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

using namespace engine;

namespace {

struct Ping {
    int n = 0;
};
struct Other {};

// Hears Ping through its own method and writes down who heard what.
struct Listener : Behaviour<Listener> {
    // Not owned: it points at the test's vector and stays null until listener() sets it, so a
    // Listener added directly must not have OnPing or OnOther subscribed.
    std::vector<std::string>* heard = nullptr;
    void OnPing(const Ping& p) { heard->push_back(gameObject().name + ":" + std::to_string(p.n)); }
    void OnOther() { heard->push_back(gameObject().name + ":other"); }
};

constexpr float kFrame = 1.0f / 60.0f;

// Creates the object and its component but subscribes nothing, leaving each test to choose the
// order of subscription.
Listener& listener(World& w, const std::string& name, std::vector<std::string>& heard) {
    auto& l = w.create(name).addComponent<Listener>();
    l.heard = &heard;
    return l;
}

}  // namespace

TEST(EventHub, DeliversAtOnceInSubscriptionOrderAndOnlyToItsType) {
    World w;
    std::vector<std::string> heard;
    auto& b = listener(w, "b", heard);
    auto& a = listener(w, "a", heard);
    auto& c = listener(w, "c", heard);
    // Subscription order, not creation order, decides.
    w.events().subscribe(a, &Listener::OnPing);
    w.events().subscribe(c, &Listener::OnPing);
    w.events().subscribe(b, &Listener::OnPing);
    // OnOther takes no parameter, so the event type can't be deduced from it and has to be named.
    w.events().subscribe<Other>(c, &Listener::OnOther);
    w.events().publish(Ping{7});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "c:7", "b:7"}));
    heard.clear();
    w.events().publish(Other{});
    EXPECT_EQ(heard, (std::vector<std::string>{"c:other"}));
}

TEST(EventHub, PublishWithoutSubscribersDoesNothing) {
    World w;
    w.events().publish(Ping{1});
    EXPECT_EQ(w.events().subscriberCount<Ping>(), 0u);
}

TEST(EventHub, TokenUnsubscribesWhenResetOrDestroyed) {
    World w;
    std::vector<int> got;
    Subscription kept = w.events().subscribe<Ping>([&](const Ping& p) { got.push_back(p.n); });
    {
        // Lives for one publish only: Ping 1 records 1 and 101, then the block ends and Ping 2
        // records just 2.
        Subscription scoped = w.events().subscribe<Ping>([&](const Ping& p) { got.push_back(100 + p.n); });
        w.events().publish(Ping{1});
    }
    w.events().publish(Ping{2});
    EXPECT_TRUE(kept.active());
    kept.reset();
    EXPECT_FALSE(kept.active());
    w.events().publish(Ping{3});
    EXPECT_EQ(got, (std::vector<int>{1, 101, 2}));
    EXPECT_EQ(w.events().subscriberCount<Ping>(), 0u);
}

TEST(EventHub, ComponentsSubscriptionEndsWithItsDestroyNotAtMemoryRelease) {
    World w;
    std::vector<std::string> heard;
    auto& a = listener(w, "a", heard);
    auto& b = listener(w, "b", heard);
    w.events().subscribe(a, &Listener::OnPing);
    w.events().subscribe(b, &Listener::OnPing);
    w.destroy(&a.gameObject());
    w.events().publish(Ping{1});  // destroy is at the end of the frame: a still hears
    w.frame(kFrame);
    w.events().publish(Ping{2});
    // Destroying only the component ends its subscriptions too.
    w.destroy(&b);
    // No frame has run since the destroy call, yet b must already be silent: a lone component
    // stops hearing at once, while a destroyed object hears until the frame ends.
    w.events().publish(Ping{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
    EXPECT_EQ(w.events().subscriberCount<Ping>(), 0u);
}

TEST(EventHub, ListenerDestroyedDuringDeliveryIsNotCalledLater) {
    World w;
    std::vector<std::string> heard;
    auto& a = listener(w, "a", heard);
    auto& b = listener(w, "b", heard);
    auto& c = listener(w, "c", heard);
    w.events().subscribe(a, &Listener::OnPing);
    // Between a and b: takes b out of the world at once, and itself with it.
    auto& killer = w.create("killer").addComponent<Listener>();
    w.events().subscribe<Ping>(killer, [&](const Ping&) {
        heard.push_back("killer");
        // b subscribed after killer, so its turn in this delivery is still to come and has to be
        // skipped.
        w.destroyImmediate(&b.gameObject());
        // Removes the handler's own component while the handler runs. The delivery must still
        // carry on to c.
        w.destroyImmediate(&killer.gameObject());
    });
    w.events().subscribe(b, &Listener::OnPing);
    w.events().subscribe(c, &Listener::OnPing);
    w.events().publish(Ping{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "killer", "c:1"}));
    heard.clear();
    w.frame(kFrame);
    w.events().publish(Ping{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "c:2"}));
}

TEST(EventHub, ReentrantPublishRunsTheInnerDeliveryFirst) {
    World w;
    std::vector<std::string> heard;
    Subscription first = w.events().subscribe<Ping>([&](const Ping& p) {
        heard.push_back("first:" + std::to_string(p.n));
        // Without the check, Ping 2 would come back to this handler and publish again without end.
        if (p.n == 1) w.events().publish(Ping{2});
    });
    Subscription second = w.events().subscribe<Ping>([&](const Ping& p) {
        heard.push_back("second:" + std::to_string(p.n));
        if (p.n == 1) w.events().publish(Other{});
    });
    Subscription other = w.events().subscribe<Other>([&](const Other&) { heard.push_back("other"); });
    w.events().publish(Ping{1});
    // Ping 2 passes through both handlers before Ping 1 moves on to second, whose own publish of
    // Other then comes last.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "first:2", "second:2", "second:1", "other"}));
}

TEST(EventHub, HandlerAddedDuringDeliveryHearsTheNextPublish) {
    World w;
    std::vector<int> got;
    // Declared outside the handler, because a token local to it would end the new subscription as
    // soon as the handler returned.
    Subscription late;
    Subscription adder = w.events().subscribe<Ping>([&](const Ping& p) {
        got.push_back(p.n);
        // Subscribes on the first Ping only. Ping 1 records 1 alone, since the new handler joins
        // too late for it; Ping 2 records 2 and then 12.
        if (!late.active()) late = w.events().subscribe<Ping>([&](const Ping& q) { got.push_back(10 + q.n); });
    });
    w.events().publish(Ping{1});
    w.events().publish(Ping{2});
    EXPECT_EQ(got, (std::vector<int>{1, 2, 12}));
}

TEST(EventHub, HandlerDroppingItselfDuringDeliveryStaysSafe) {
    World w;
    std::vector<int> got;
    Subscription self;
    self = w.events().subscribe<Ping>([&](const Ping& p) {
        self.reset();  // its own closure stays alive to the end of this call
        // Reaches got through the closure's own capture after the reset, so it relies on that
        // closure still being alive.
        got.push_back(p.n);
    });
    Subscription after = w.events().subscribe<Ping>([&](const Ping& p) { got.push_back(10 + p.n); });
    w.events().publish(Ping{1});
    w.events().publish(Ping{2});
    // The first handler hears Ping 1 only, and dropping itself must not cost the next one its
    // turn: 11 follows in the same delivery.
    EXPECT_EQ(got, (std::vector<int>{1, 11, 12}));
}

TEST(EventHub, SpawnedCopyOfATemplateDoesNotHearWhatItsTemplateHears) {
    World w;
    std::vector<std::string> heard;
    auto& templ = listener(w, "templ", heard);
    w.events().subscribe(templ, &Listener::OnPing);
    GameObject& copy = w.instantiate(templ.gameObject());
    // Renamed so that a delivery to the copy would show up as "copy:5" instead of looking like a
    // second one to the template.
    copy.name = "copy";
    w.events().publish(Ping{5});
    EXPECT_EQ(heard, (std::vector<std::string>{"templ:5"}));
}

TEST(EventHub, TokenOutlivingItsWorldIsHarmless) {
    Subscription token;
    {
        World w;
        token = w.events().subscribe<Ping>([](const Ping&) {});
        EXPECT_TRUE(token.active());
    }
    EXPECT_FALSE(token.active());
    // The hub went with its world, so this reset, like the token's destructor after it, has
    // nothing left to unsubscribe from.
    token.reset();
}
