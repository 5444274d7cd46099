// A typed event hub: one per world (World::events()).
//
// Events are plain structs. A lower part of the game announces what happened with
// publish(event); the parts above it hear it through handlers they subscribed at set-up, so the
// announcer never names them. Delivery is at once, on the publisher's stack, to the handlers in
// the order they subscribed: publishing is the same as calling them one after another.
//
//   world.events().subscribe<CollectionSaved>(pets, &PetShopControll::InitStorage);
//   world().events().publish(CollectionSaved{});
//
// A subscription belongs to someone: either the token subscribe() returns (dropping it
// unsubscribes), or a component, which keeps it until it is destroyed. A handler dropped during a
// delivery is not called again, even later in that same delivery; one added during a delivery
// hears the next publish, not the current one. A handler may publish (the same event or another):
// the inner delivery runs to its end first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace detail {
struct EventChannel {
    struct Handler {
        uint64_t id;
        std::function<void(const void*)> call;
        bool live = true;
    };
    // Boxed so a handler stays put while the list grows under a delivery.
    std::vector<std::unique_ptr<Handler>> handlers;
    int delivering = 0;  // depth of nested deliveries on this channel
    bool hasDropped = false;
    uint64_t nextId = 1;

    void deliver(const void* event);
    void drop(uint64_t id);
    size_t liveCount() const;
};
}  // namespace detail

// Unsubscribes when reset, reassigned or destroyed. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : channel_(std::move(o.channel_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            channel_ = std::move(o.channel_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset();
    // True while the handler can still be called (the hub is alive and it was not dropped).
    bool active() const;

private:
    friend class EventHub;
    Subscription(std::weak_ptr<detail::EventChannel> channel, uint64_t id) : channel_(std::move(channel)), id_(id) {}
    std::weak_ptr<detail::EventChannel> channel_;
    uint64_t id_ = 0;
};

class EventHub {
public:
    template <class E>
    using Handler = std::function<void(const E&)>;

    // The caller owns the returned token.
    template <class E>
    [[nodiscard]] Subscription subscribe(Handler<E> handler) {
        auto& channel = channelFor(typeid(E));
        const uint64_t id = channel->nextId++;
        channel->handlers.push_back(std::make_unique<detail::EventChannel::Handler>(
            detail::EventChannel::Handler{id, [h = std::move(handler)](const void* e) { h(*static_cast<const E*>(e)); }}));
        return Subscription(channel, id);
    }

    // The component keeps the subscription; it ends when the component is destroyed.
    template <class E>
    void subscribe(Component& owner, Handler<E> handler) {
        keep(owner, subscribe<E>(std::move(handler)));
    }
    // A component's own method as the handler, with or without the event.
    template <class E, class C>
    void subscribe(C& owner, void (C::*method)(const E&)) {
        subscribe<E>(owner, Handler<E>([&owner, method](const E& e) { (owner.*method)(e); }));
    }
    template <class E, class C>
    void subscribe(C& owner, void (C::*method)()) {
        subscribe<E>(owner, Handler<E>([&owner, method](const E&) { (owner.*method)(); }));
    }

    template <class E>
    void publish(const E& event) {
        auto it = channels_.find(typeid(E));
        if (it == channels_.end()) return;
        // Held for the delivery: the channel outlives a handler that clears the hub's map.
        std::shared_ptr<detail::EventChannel> channel = it->second;
        channel->deliver(&event);
    }

    template <class E>
    size_t subscriberCount() const {
        auto it = channels_.find(typeid(E));
        return it == channels_.end() ? 0 : it->second->liveCount();
    }

private:
    std::shared_ptr<detail::EventChannel>& channelFor(std::type_index type);
    static void keep(Component& owner, Subscription subscription);
    std::unordered_map<std::type_index, std::shared_ptr<detail::EventChannel>> channels_;
};

}  // namespace engine
