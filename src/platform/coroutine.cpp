/*
 * Runs timed sequences by keeping, for each one, the outermost task and the innermost suspended
 * handle. Resuming that handle continues the deepest sub-sequence, and a finished one passes
 * control back to its parent. The wait types report what they wait for through the static active_
 * and activeEntry_, which are set only while resume() runs a sequence.
 */
#include "platform/coroutine.h"

#include <algorithm>
#include <cassert>

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

Scheduler* Scheduler::active_ = nullptr;
Scheduler::Entry* Scheduler::activeEntry_ = nullptr;

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() { entries_.clear(); }

CoroutineId Scheduler::start(Component& owner, Task task) {
    // Ids start at 1, so 0 can stand for "nothing was started".
    if (task.done()) return 0;
    if (!owner.gameObject().activeInHierarchy()) return 0;  // an inactive owner runs nothing
    Entry e;
    e.id = nextId_++;
    e.owner = Ref<Component>(&owner);
    e.ownerEpoch = owner.coroutineEpoch_;
    // Must be read before the move below, which empties the task's handle.
    e.leaf = task.handle();
    e.root = std::move(task);
    entries_.push_back(std::move(e));
    // Run at once up to the first wait. The entry may move if the sequence starts others, so
    // it is found again by id afterwards.
    CoroutineId id = entries_.back().id;
    size_t at = entries_.size() - 1;
    resume(entries_[at]);
    return id;
}

void Scheduler::resume(Entry& e) {
    // A sequence may start another while running, so the outer values are saved here and put back
    // afterwards.
    Scheduler* prevS = active_;
    Entry* prevE = activeEntry_;
    // Keep the entry's data reachable even if entries_ grows while it runs.
    CoroutineId id = e.id;
    std::coroutine_handle<> leaf = e.leaf;
    // Waits write into this local copy because a nested start can reallocate entries_ and leave e
    // dangling.
    Entry scratch;
    scratch.id = id;
    active_ = this;
    activeEntry_ = &scratch;
    leaf.resume();
    active_ = prevS;
    activeEntry_ = prevE;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
    if (it == entries_.end()) return;
    // No leaf means the sequence ended without reaching another wait; its entry stays until
    // resumeDue() erases it.
    if (scratch.leaf) {
        it->leaf = scratch.leaf;
        it->kind = scratch.kind;
        it->wakeAt = scratch.wakeAt;
        it->frame = scratch.frame;
    }
}

// Only marks the entry: a sequence may cancel itself, and erasing it here would destroy a
// coroutine that is still running.
void Scheduler::cancel(CoroutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
}

bool Scheduler::running(CoroutineId id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.cancelled && !e.root.done() && ownerAlive(e);
    return false;
}

bool Scheduler::ownerAlive(const Entry& e) const {
    // stopAllCoroutines() raises the component's epoch, which ends the sequences started before it
    // but not later ones.
    Component* c = e.owner.get();
    return c && c->coroutineEpoch_ == e.ownerEpoch && c->gameObject().activeInHierarchy();
}

void Scheduler::resumeDue() {
    const Time& t = world_.time();
    size_t n = entries_.size();  // sequences started during this pass already ran once
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.root.done() || !ownerAlive(e)) continue;
        bool due = false;
        switch (e.kind) {
            case WaitKind::Scaled: due = t.time + 1e-9 >= e.wakeAt; break;
            case WaitKind::Real: due = t.realTime + 1e-9 >= e.wakeAt; break;
            case WaitKind::Frame: due = t.frameCount > e.frame; break;
        }
        // e may dangle after this call, so nothing may use it afterwards.
        if (due) resume(e);
    }
    std::erase_if(entries_, [&](const Entry& e) { return e.cancelled || e.root.done() || !ownerAlive(e); });
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    auto* e = Scheduler::activeEntry_;
    assert(e && "WaitSeconds awaited outside a started sequence");
    const Time& t = Scheduler::active_->world_.time();
    e->leaf = h;
    e->kind = Scheduler::WaitKind::Scaled;
    // Counts from the current time, not the previous wake time, so lateness adds up: with 0.02 s
    // frames, repeated 0.05 s waits from 0 end at 0.06 and 0.12.
    e->wakeAt = t.time + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
    auto* e = Scheduler::activeEntry_;
    assert(e && "WaitRealSeconds awaited outside a started sequence");
    const Time& t = Scheduler::active_->world_.time();
    e->leaf = h;
    e->kind = Scheduler::WaitKind::Real;
    e->wakeAt = t.realTime + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    auto* e = Scheduler::activeEntry_;
    assert(e && "NextFrame awaited outside a started sequence");
    e->leaf = h;
    e->kind = Scheduler::WaitKind::Frame;
    // A wait begun in frame 7 is due from frame 8, so a loop on NextFrame runs once per frame.
    e->frame = Scheduler::active_->world_.time().frameCount;
}

}  // namespace engine
