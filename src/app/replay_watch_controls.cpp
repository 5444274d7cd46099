/*
 * Loads the watch screen, looks up its named pieces, and keeps three values, the focused control,
 * the speed and the wish to leave, that commands and taps change and show() paints back. build()
 * must come first, since painting and tapping work through the references it fills. Nothing here
 * acts on the speed or the leaving: the caller reads them through speed() and leaving().
 */
#include "app/replay_watch_controls.h"

#include <algorithm>
#include <cstdio>

#include "platform/content_root.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_screen.h"
#include "platform/ui_system.h"
#include "platform/ui_widgets.h"
#include "services/service_overlay.h"

namespace app {

namespace {

// Above the services' own canvas (its adverts and board), so the controls stay in sight.
constexpr int kWatchSortingLayer = ServiceOverlay::kSortingLayer + 100;
// In the order of the first three names in kControls, so a control's index picks its speed. The
// leave control's index, 3, lies past the end of this array, which is how pressFocused() and
// show() tell it from the speeds.
constexpr std::array<int, 3> kSpeeds = {1, 2, 4};

void setText(const engine::ObjectRef& o, const std::string& value) {
    if (engine::GameObject* g = o.get())
        if (auto* t = g->getComponent<engine::UiText>()) t->text = value;
}

// Touches the object only when its own flag differs, so show() can pass the same state again and
// again without repeated setActive calls.
void setShown(const engine::ObjectRef& o, bool shown) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != shown) g->setActive(shown);
}

bool advertShowing() {
    const ServiceOverlay* overlay = ServiceOverlay::instance;
    if (!overlay) return false;
    for (const auto* card : {&overlay->video, &overlay->fullScreen})
        if (const engine::GameObject* root = card->root.get(); root && root->activeInHierarchy()) return true;
    return false;
}

}  // namespace

bool ReplayWatchControls::build(engine::World& world) {
    engine::GameObject& canvas = world.create("ReplayWatchCanvas");
    canvas.addComponent<engine::UiCanvas>().sortingLayer = kWatchSortingLayer;
    world.dontDestroyOnLoad(&canvas);
    engine::UiScreenLoader loader(world, engine::contentPath("data/ui"));
    const engine::UiScreen screen = loader.load("replay_watch", canvas);
    for (const std::string& p : screen.problems) world.log().write("Replay watch: " + p);
    auto find = [&](const std::string& name) { return engine::ObjectRef(screen.find(name)); };
    root_ = find("ReplayWatch");
    fill_ = find("WatchProgressFill");
    time_ = find("WatchTime");
    adCover_ = find("WatchAdCover");
    end_ = find("WatchEnd");
    endScore_ = find("WatchEndScore");
    for (size_t i = 0; i < kControls.size(); ++i) {
        controls_[i] = find(kControls[i]);
        rings_[i] = find(std::string(kControls[i]) + "Ring");
    }
    // Only a missing root fails the build; another piece not found leaves an empty reference,
    // which show() and tap() pass over.
    return root_.get() != nullptr;
}

void ReplayWatchControls::command(WatchCommand c) {
    const size_t n = kControls.size();
    switch (c) {
        // Adding n before taking one keeps the unsigned index from dropping below zero: from 0, (0
        // + 4 - 1) % 4 gives 3, the leave control.
        case WatchCommand::FocusLeft: focus_ = (focus_ + n - 1) % n; break;
        case WatchCommand::FocusRight: focus_ = (focus_ + 1) % n; break;
        case WatchCommand::Press: pressFocused(); break;
        case WatchCommand::Leave: leaving_ = true; break;
        case WatchCommand::Speed1: speed_ = 1; break;
        case WatchCommand::Speed2: speed_ = 2; break;
        case WatchCommand::Speed4: speed_ = 4; break;
        // Halving and doubling walk 1, 2, 4 and the limits hold the ends: 1 / 2 is 0, raised to 1,
        // and 4 * 2 is 8, lowered to 4. The focus stays where it was, so the ring and the lit
        // speed can be on different controls.
        case WatchCommand::SlowerSpeed: speed_ = std::max(1, speed_ / 2); break;
        case WatchCommand::FasterSpeed: speed_ = std::min(4, speed_ * 2); break;
    }
}

void ReplayWatchControls::pressFocused() {
    if (focus_ < kSpeeds.size()) speed_ = kSpeeds[focus_]; else leaving_ = true;
}

bool ReplayWatchControls::tap(engine::World& world, engine::Vec2 inputPixel) {
    const engine::Vec2 at = engine::UiSystem::canvasFromInput(world, inputPixel);
    for (size_t i = 0; i < controls_.size(); ++i) {
        const engine::GameObject* control = controls_[i].get();
        if (!control || !control->activeInHierarchy() || !engine::UiRect::frameOf(*control).rect().contains(at)) continue;
        focus_ = i;
        pressFocused();
        return true;
    }
    return false;
}

void ReplayWatchControls::show(engine::World&, uint64_t frame, uint64_t frames, bool ended, int64_t score) {
    // A replay of no frames shows a full bar, which also avoids dividing by zero; a frame past the
    // last is held at full.
    if (engine::GameObject* fill = fill_.get())
        fill->localScale.x = frames ? std::clamp(static_cast<float>(frame) / static_cast<float>(frames), 0.0f, 1.0f) : 1.0f;
    setText(time_, clock(frame) + " / " + clock(frames));
    for (size_t i = 0; i < controls_.size(); ++i) {
        setShown(rings_[i], i == focus_);
        // The speed in use is lit; the others are dimmed.
        if (engine::GameObject* control = controls_[i].get(); control && i < kSpeeds.size())
            if (auto* image = control->getComponent<engine::UiImage>())
                image->color = kSpeeds[i] == speed_ ? engine::colors::white : engine::Color::hex("#8890b0");
    }
    setShown(adCover_, advertShowing());
    setShown(end_, ended);
    setText(endScore_, "SCORE " + std::to_string(score));
}

std::string ReplayWatchControls::clock(uint64_t frames) {
    // Part seconds are dropped: 3900 frames are 65 seconds, "1:05", while 59 frames still read
    // "0:00".
    const uint64_t seconds = frames / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

}  // namespace app
