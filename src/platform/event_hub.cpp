/*
 * Delivers events to handlers and lets handlers be dropped mid-delivery. A drop silences its
 * handler at once, but the list is shortened only when no delivery is walking it, so the outermost
 * deliver() sweeps up what was left. Subscription holds its channel weakly, so a token may outlive
 * the hub.
 */
#include "platform/event_hub.h"

#include <algorithm>

#include "platform/component.h"

namespace engine {

namespace detail {

void EventChannel::deliver(const void* event) {
    ++delivering;
    // Handlers added by a handler wait for the next publish.
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index each time because a handler that subscribes can reallocate the list.
        Handler* h = handlers[i].get();
        if (h->live) h->call(event);
    }
    // Dropped handlers leave the list only once no delivery walks it (one may be running).
    if (--delivering == 0 && hasDropped) {
        std::erase_if(handlers, [](const std::unique_ptr<Handler>& h) { return !h->live; });
        hasDropped = false;
    }
}

void EventChannel::drop(uint64_t id) {
    auto it = std::find_if(handlers.begin(), handlers.end(), [id](const std::unique_ptr<Handler>& h) { return h->id == id; });
    if (it == handlers.end()) return;
    (*it)->live = false;
    // Erasing mid-delivery would destroy a function that may be running and shift the rest: with
    // A, B, C, A dropping itself at index 0 would make the loop miss B.
    if (delivering == 0)
        handlers.erase(it);
    else
        hasDropped = true;
}

size_t EventChannel::liveCount() const {
    return static_cast<size_t>(
        std::count_if(handlers.begin(), handlers.end(), [](const std::unique_ptr<Handler>& h) { return h->live; }));
}

}  // namespace detail

void Subscription::reset() {
    if (id_ == 0) return;
    if (auto channel = channel_.lock()) channel->drop(id_);
    channel_.reset();
    id_ = 0;
}

bool Subscription::active() const {
    if (id_ == 0) return false;
    auto channel = channel_.lock();
    if (!channel) return false;
    for (const auto& h : channel->handlers)
        if (h->id == id_) return h->live;
    return false;
}

std::shared_ptr<detail::EventChannel>& EventHub::channelFor(std::type_index type) {
    auto& channel = channels_[type];
    if (!channel) channel = std::make_shared<detail::EventChannel>();
    return channel;
}

void EventHub::keep(Component& owner, Subscription subscription) { owner.keepSubscription(std::move(subscription)); }

}  // namespace engine
