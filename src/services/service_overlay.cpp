/*
 * Builds the services' canvas in code and runs it: two advert cards, a leaderboard panel and the
 * freeze of the game beneath them. The build functions store references to the parts that change
 * later, and the show and update methods write through those references. Buttons capture nothing
 * and find their target through a static instance when tapped. hold() and release() count their
 * callers, so the game resumes only when the last one lets go. The leaderboard takes its own hold,
 * while showCard() and hideCard() only switch a card on and off.
 */
#include "services/service_overlay.h"

#include <algorithm>
#include <cctype>

#include "platform/audio_source.h"
#include "platform/replay_watch_desk.h"
#include "platform/ui_canvas.h"
#include "platform/ui_elements.h"
#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "services/house_ad_network.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// The game's palette (assets/README.md).
const Color kInk = Color::hex("#1b1433");
const Color kGold = Color::hex("#ffe14a");
const Color kCyan = Color::hex("#3fe0ff");
const Color kSky = Color::hex("#8fe9ff");
const Color kNight = Color::hex("#0b0f24f2");
const Color kSea = Color::hex("#173457");

// Each part of the overlay starts here, as a child of `parent` with its rect already on it. The
// world owns the object; callers get only a reference.
GameObject& node(World& world, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& o = world.create(name, &parent);
    o.addComponent<UiRect>(rect);
    return o;
}

// Filled with designated initializers, which must name the fields in the order declared here.
// Fields left out keep these defaults, so a definition without a rect stretches over its parent.
struct ImageDef {
    std::string name;
    UiRect rect = UiRect::stretch();
    std::string picture;  // none: a plain block of `color`
    Color color = colors::white;
};

// Pictures made here are not raycast targets, so an icon laid over a button, such as CloseIcon on
// btCloseAd, does not take the tap meant for the button.
UiImage& image(World& world, GameObject& parent, const ImageDef& def) {
    auto& img = node(world, def.name, parent, def.rect).addComponent<UiImage>();
    img.sprite = def.picture;
    img.color = def.color;
    img.raycastTarget = false;
    return img;
}

struct TextDef {
    std::string name;
    UiRect rect = UiRect::stretch();
    std::string value;
    float size = 40;  // canvas pixels
    Color color = colors::white;
    TextAlign align = TextAlign::Center;
};

// Returns the component so that a caller can adjust it, as the advert tip does with its wrapping,
// or keep a reference to its object for later text changes.
UiText& text(World& world, GameObject& parent, const TextDef& def) {
    auto& t = node(world, def.name, parent, def.rect).addComponent<UiText>();
    t.text = def.value;
    t.fontSize = def.size;
    t.color = def.color;
    t.align = def.align;
    t.outline = kInk;
    return t;
}

// A whole-screen shade that swallows every tap meant for the game below.
void backdrop(World& world, GameObject& parent, Color color) {
    auto& shade = node(world, "Backdrop", parent, UiRect::stretch()).addComponent<UiImage>();
    shade.color = color;
    shade.raycastTarget = true;
}

struct ButtonDef {
    std::string name;
    UiRect rect = UiRect::stretch();
    std::string picture;
    std::function<void()> onClick;
};

// The definition is taken by value so that its click handler can be moved into the button. The
// picture sits on the same object as the button, and its raycast setting is left at the default,
// unlike that of the decorative images.
UiButton& button(World& world, GameObject& parent, ButtonDef def) {
    GameObject& o = node(world, def.name, parent, def.rect);
    o.addComponent<UiImage>().sprite = def.picture;
    auto& b = o.addComponent<UiButton>();
    b.addListener(std::move(def.onClick));
    return b;
}

// Both kinds share one layout and differ in tag, colours and the button at the top. Child names
// such as AdPanel and AdTip therefore occur twice under the canvas, which is why the changing
// parts are returned as references and not looked up by name.
ServiceOverlay::CardParts buildCard(World& world, GameObject& canvas, AdCard kind) {
    const bool video = kind == AdCard::Video;
    ServiceOverlay::CardParts parts;
    GameObject& root = node(world, std::string(UiElements::kPrefix) + (video ? ServiceOverlay::VIDEO : ServiceOverlay::FULL_SCREEN),
                            canvas, UiRect::stretch());
    parts.root = &root;
    // Back closes the video (paying nothing) or skips the card once it may be skipped.
    root.addComponent<UiPanel>().backButton = video ? "btCloseAd" : "btSkipAd";
    backdrop(world, root, kNight);

    GameObject& panel = node(world, "AdPanel", root, UiRect::centeredAt({540, 960}, {940, 1380}));
    panel.addComponent<UiImage>().sprite = "ui_panel";
    panel.getComponent<UiImage>()->raycastTarget = false;

    GameObject& header = node(world, "AdHeader", panel, UiRect::centeredAt({450, 96}, {680, 150}));
    header.addComponent<UiImage>().sprite = "ui_panel_header";
    header.getComponent<UiImage>()->raycastTarget = false;
    text(world, header, {.name = "AdTitle", .rect = UiRect::stretch(0, 12, 0, 20), .value = "SKYGUARD", .size = 86, .color = kGold});

    // What kind of advert this is, with its icon.
    GameObject& tag = node(world, "AdTag", panel, UiRect::centeredAt({470, 222}, {640, 70}));
    image(world, tag, {.name = "AdTagIcon", .rect = UiRect::centeredAt({60, 35}, {70, 70}), .picture = video ? "icon_video" : "icon_star"});
    text(world, tag, {.name = "AdTagText", .rect = UiRect::stretch(110, 0, 0, 0),
                      .value = video ? "REWARDED VIDEO" : "SPONSORED BY THE SQUADRON", .size = 40, .color = kSky,
                      .align = TextAlign::Left});

    // The showcase: a patch of sky with a hero in the middle, flanked by two smaller ones.
    GameObject& stage = node(world, "AdShowcase", panel, UiRect::centeredAt({470, 610}, {780, 600}));
    image(world, stage, {.name = "ShowcaseSky", .rect = UiRect::stretch(), .color = kSea});
    image(world, stage, {.name = "HeroLeft", .rect = UiRect::centeredAt({130, 420}, {170, 170}), .picture = "hero_2",
                         .color = Color::hex("#ffffffa0")});
    image(world, stage, {.name = "HeroRight", .rect = UiRect::centeredAt({650, 420}, {170, 170}), .picture = "hero_7",
                         .color = Color::hex("#ffffffa0")});
    // Kept because updateCard() swaps the picture; hero_1 is only the one shown before the first
    // update.
    parts.hero = &image(world, stage, {.name = "HeroShowcase", .rect = UiRect::centeredAt({390, 290}, {380, 380}),
                                       .picture = "hero_1"}).gameObject();
    // Tips differ in length: the longer ones take a second line rather than run past the panel.
    UiText& tip = text(world, panel, {.name = "AdTip", .rect = UiRect::centeredAt({470, 1000}, {760, 130}),
                                      .value = ServiceOverlay::tips()[0], .size = 42});
    tip.fit = TextFit::Wrap;
    parts.tip = &tip.gameObject();

    // The bar: a left-pivoted fill scaled in x.
    GameObject& bar = node(world, "AdBar", panel, UiRect::centeredAt({470, 1120}, {720, 74}));
    image(world, bar, {.name = "AdBarFrame", .rect = UiRect::stretch(), .picture = "ui_bar_frame"});
    GameObject& fill = node(world, "AdBarFill", bar, UiRect::stretch(14, 12, 14, 12));
    // With the pivot on the left edge, an x scale of 0.25 keeps the left end in place and fills a
    // quarter of the bar. A centred pivot would shrink it from both ends.
    fill.getComponent<UiRect>()->pivot = {0, 0.5f};
    auto& fillImage = fill.addComponent<UiImage>();
    fillImage.sprite = "ui_bar_fill";
    fillImage.color = video ? kGold : kCyan;
    fillImage.raycastTarget = false;
    parts.fill = &fill;
    // Has no text until updateCard() writes some, so a card should be updated when it is shown.
    parts.countdown = &text(world, panel, {.name = "AdCountdown", .rect = UiRect::centeredAt({470, 1230}, {800, 90}), .size = 66,
                                           .color = video ? kGold : kSky}).gameObject();

    if (video) {
        // The name has to match the backButton string set on the root panel above, and so does
        // btSkipAd in the other branch. The handler looks up the network at the tap and does
        // nothing when there is none.
        auto& close = button(world, panel, {.name = "btCloseAd", .rect = UiRect::centeredAt({868, 72}, {116, 116}),
                                            .picture = "ui_button_red", .onClick = [] {
            if (HouseAdNetwork::instance) HouseAdNetwork::instance->closeVideo();
        }});
        image(world, close.gameObject(), {.name = "CloseIcon", .rect = UiRect::stretch(22, 22, 22, 22), .picture = "icon_close"});
    } else {
        auto& skip = button(world, panel, {.name = "btSkipAd", .rect = UiRect::centeredAt({780, 72}, {260, 110}),
                                           .picture = "ui_button_green", .onClick = [] {
            if (HouseAdNetwork::instance) HouseAdNetwork::instance->skipInterstitial();
        }});
        text(world, skip.gameObject(), {.name = "SkipText", .rect = UiRect::stretch(0, 6, 0, 14), .value = "SKIP", .size = 50});
    }
    // Hidden on its own account, so the card stays out of sight when buildServiceOverlay()
    // switches the canvas on.
    root.setActive(false);
    return parts;
}

// Writes its references straight into `overlay`, so the ServiceOverlay component must exist before
// this runs. The texts made here without a value are filled in by showLeaderboard().
void buildLeaderboard(World& world, GameObject& canvas, ServiceOverlay& overlay) {
    GameObject& root = node(world, std::string(UiElements::kPrefix) + ServiceOverlay::LEADERBOARD, canvas, UiRect::stretch());
    overlay.leaderboardPanel = &root;
    root.addComponent<UiPanel>().backButton = "btCloseLeaderboard";
    backdrop(world, root, Color::hex("#05040cc8"));

    GameObject& panel = node(world, "BoardPanel", root, UiRect::centeredAt({540, 960}, {920, 1340}));
    panel.addComponent<UiImage>().sprite = "ui_panel";
    panel.getComponent<UiImage>()->raycastTarget = false;
    GameObject& header = node(world, "BoardHeader", panel, UiRect::centeredAt({460, 96}, {760, 150}));
    header.addComponent<UiImage>().sprite = "ui_panel_header";
    header.getComponent<UiImage>()->raycastTarget = false;
    image(world, header, {.name = "BoardIcon", .rect = UiRect::centeredAt({96, 70}, {104, 104}), .picture = "icon_trophy"});
    text(world, header, {.name = "BoardTitle", .rect = UiRect::stretch(150, 16, 40, 24), .value = "LEADERBOARD", .size = 62,
                         .color = kGold});
    overlay.leaderboardBoard = &text(world, panel, {.name = "BoardName", .rect = UiRect::centeredAt({460, 210}, {760, 50}), .size = 34,
                                                    .color = kSky}).gameObject();

    // Row i is centred at y = 300 + 78 * (i + 0.5) and is 70 high, which leaves a gap of 8. The
    // first row is centred at 339 and the tenth at 1041, so the last ends at 1076, above the
    // buttons, whose top edge is at 1135.
    const float kLeft = 80, kWidth = 760, kTop = 300, kStep = 78;
    // The heading centres 70, 330 and 610 are repeated for the cells of each row below, in a box
    // of the same width and centre. Move a column in both places or the headings drift off their
    // values.
    GameObject& heads = node(world, "BoardColumns", panel, UiRect::centeredAt({460, 260}, {kWidth, 50}));
    text(world, heads, {.name = "RankHead", .rect = UiRect::centeredAt({70, 25}, {140, 50}), .value = "RANK", .size = 34, .color = kSky});
    text(world, heads, {.name = "ScoreHead", .rect = UiRect::centeredAt({330, 25}, {300, 50}), .value = "SCORE", .size = 34,
                        .color = kSky});
    text(world, heads, {.name = "DateHead", .rect = UiRect::centeredAt({610, 25}, {280, 50}), .value = "DATE", .size = 34, .color = kSky});
    // The row count comes from LocalGameServices::kTopEntries, so a longer stored list would also
    // add rows here and push them down into the buttons.
    for (size_t i = 0; i < ServiceOverlay::kRows; ++i) {
        GameObject& row = node(world, "Row" + std::to_string(i + 1), panel,
                               UiRect::centeredAt({kLeft + kWidth / 2, kTop + kStep * (static_cast<float>(i) + 0.5f)}, {kWidth, kStep - 8}));
        auto& band = row.addComponent<UiImage>();
        band.color = i % 2 == 0 ? Color::hex("#ffffff1c") : Color::hex("#ffffff0a");
        band.raycastTarget = false;
        // showLeaderboard() finds the three cells by the names Rank, Score and Date, so renaming
        // one here leaves its text unfilled.
        text(world, row, {.name = "Rank", .rect = UiRect::centeredAt({70, (kStep - 8) / 2}, {140, kStep - 8}), .size = 46});
        text(world, row, {.name = "Score", .rect = UiRect::centeredAt({330, (kStep - 8) / 2}, {300, kStep - 8}), .size = 46,
                          .color = kGold});
        text(world, row, {.name = "Date", .rect = UiRect::centeredAt({610, (kStep - 8) / 2}, {280, kStep - 8}), .size = 36,
                          .color = Color::hex("#d8dcf0")});
        // Pushed in rank order: showLeaderboard() puts entry i into element i.
        overlay.leaderboardRows.push_back(&row);
    }
    // Lies over the area of the rows; showLeaderboard() turns it on only for an empty list, when
    // the rows are all off.
    overlay.leaderboardEmpty =
        &text(world, panel, {.name = "BoardEmpty", .rect = UiRect::centeredAt({460, 600}, {760, 160}),
                             .value = "No scores yet.\nFly a run and come back!", .size = 48}).gameObject();

    auto& close = button(world, panel, {.name = "btCloseLeaderboard", .rect = UiRect::centeredAt({640, 1200}, {380, 130}),
                                        .picture = "ui_button_red", .onClick = [] {
        if (ServiceOverlay::instance) ServiceOverlay::instance->hideLeaderboard();
    }});
    image(world, close.gameObject(), {.name = "CloseIcon", .rect = UiRect::centeredAt({80, 60}, {76, 76}), .picture = "icon_close"});
    text(world, close.gameObject(), {.name = "CloseText", .rect = UiRect::stretch(130, 8, 30, 20), .value = "CLOSE", .size = 54});
    close.defaultFocus = true;
    // The best entry's run, when its replay is kept (shown by showLeaderboard).
    auto& watch = button(world, panel, {.name = "btWatchBest", .rect = UiRect::centeredAt({260, 1200}, {380, 130}),
                                        .picture = "ui_button_blue", .onClick = [] {
        // Both the overlay and the desk are looked up at the tap, and a missing one makes the tap
        // do nothing.
        if (ServiceOverlay::instance)
            if (auto* desk = ServiceOverlay::instance->world().system<ReplayWatchDesk>()) desk->request(ReplayWatchDesk::Which::Best);
    }});
    text(world, watch.gameObject(), {.name = "WatchText", .rect = UiRect::stretch(20, 8, 20, 20), .value = "WATCH #1", .size = 54});
    // Kept so that showLeaderboard() can hide the button when the replay does not belong to the
    // top entry.
    overlay.leaderboardWatch = &watch.gameObject();
    root.setActive(false);
}

// Does nothing when the object is gone or carries no text, so callers need no checks of their own.
void setText(const ObjectRef& o, const std::string& value) {
    if (GameObject* g = o.get())
        if (auto* t = g->getComponent<UiText>()) t->text = value;
}

}  // namespace

const std::vector<std::string>& ServiceOverlay::tips() {
    // Must keep at least one line: buildCard() reads the first, and updateCard() takes an index
    // modulo the size.
    static const std::vector<std::string> lines = {
        "Grab the gifts: every one levels your gun up",
        "Pets fly at your side and fire with you",
        "Save the hyper blast for the boss",
        "Keep moving: bullets aim where you were",
    };
    return lines;
}

// The first overlay to wake becomes the instance, and a second one does not replace it. The object
// is kept across scene loads, so its holds and references outlast a scene.
void ServiceOverlay::awake() {
    if (!instance) instance = this;
    world().dontDestroyOnLoad(&gameObject());
}

// Gives back all open holds first, so an overlay destroyed while something is up does not leave
// the game frozen and muted. With two holds, the first release only counts down and the second
// restores.
void ServiceOverlay::onDestroy() {
    while (holds_ > 0) release();
    // Only the registered overlay clears the pointer; destroying another one leaves it alone.
    if (instance == this) instance = nullptr;
}

// Only the step from zero to one saves and freezes. A nested hold must not save again, as it would
// record the frozen scale 0 and the muted flags as the state to return to.
void ServiceOverlay::hold() {
    if (holds_++ > 0) return;
    savedTimeScale_ = world().time().timeScale;
    world().time().timeScale = 0;
    mutedSources_.clear();
    if (AudioManager* audio = AudioManager::instance) {
        for (Sound& s : audio->sound)
            if (AudioSource* src = s.source.get()) {
                // The old flag is stored before it is overwritten, so a source that was already
                // muted stays muted after the release.
                mutedSources_.push_back({src, src->mute});
                src->mute = true;
            }
    }
}

void ServiceOverlay::release() {
    // The zero test comes first and stops a surplus release from driving the count negative. From
    // two holds this only counts down to one; the restore below runs when the count reaches zero.
    if (holds_ == 0 || --holds_ > 0) return;
    // Puts back the scale saved at the first hold, replacing any value set while the game was
    // held.
    world().time().timeScale = savedTimeScale_;
    // Each reference is resolved again, because a source may have been destroyed since it was
    // muted.
    for (auto& [source, wasMuted] : mutedSources_)
        if (AudioSource* src = source.get()) src->mute = wasMuted;
    mutedSources_.clear();
}

// Takes no hold, unlike showLeaderboard(): a caller that wants the game frozen behind the card
// pairs hold() and release() itself.
void ServiceOverlay::showCard(AdCard card) {
    if (GameObject* root = parts(card).root.get()) root->setActive(true);
}

void ServiceOverlay::hideCard(AdCard card) {
    if (GameObject* root = parts(card).root.get()) root->setActive(false);
}

// Writes through the stored references and skips parts that no longer exist. It does not check
// whether the card is visible, so it can fill in a card before showing it.
void ServiceOverlay::updateCard(AdCard card, float progress, const std::string& countdown, int hero, size_t tip) {
    CardParts& p = parts(card);
    // Limited to 0..1, so a progress of 1.2 from a late frame does not stretch the fill past its
    // frame.
    if (GameObject* fill = p.fill.get()) fill->localScale.x = std::clamp(progress, 0.0f, 1.0f);
    setText(p.countdown, countdown);
    // Any index is valid: with four tips, index 5 gives 5 % 4 = 1, the second line.
    setText(p.tip, tips()[tip % tips().size()]);
    // The hero number is limited to 1..9 before it becomes a picture name, so 0 shows hero_1 and
    // 12 shows hero_9.
    if (GameObject* h = p.hero.get())
        if (auto* img = h->getComponent<UiImage>()) img->sprite = "hero_" + std::to_string(std::clamp(hero, 1, 9));
}

// Takes the same arguments as LocalGameServices::View, and expects the entries best first, since
// ranks come from the position alone. Everything is filled in before the panel is switched on, and
// calling it with the panel already up refreshes the contents.
void ServiceOverlay::showLeaderboard(const std::string& board, const std::vector<LeaderboardEntry>& entries) {
    const Color medals[] = {Color::hex("#ffc83a"), Color::hex("#e6ebf5"), Color::hex("#e0a06a")};
    for (size_t i = 0; i < leaderboardRows.size(); ++i) {
        GameObject* row = leaderboardRows[i].get();
        if (!row) continue;
        // Rows without an entry are switched off, which also clears what a longer list left there:
        // after ten entries, a list of three hides rows 4 to 10. Entries beyond the last row are
        // not shown.
        row->setActive(i < entries.size());
        if (i >= entries.size()) continue;
        if (auto* rank = row->findChild("Rank")) {
            // The cells were made by text(), so each has a UiText; the pointer is used without a
            // check on that ground.
            rank->getComponent<UiText>()->text = "#" + std::to_string(i + 1);
            rank->getComponent<UiText>()->color = i < 3 ? medals[i] : colors::white;
        }
        if (auto* score = row->findChild("Score")) score->getComponent<UiText>()->text = std::to_string(entries[i].score);
        if (auto* date = row->findChild("Date")) date->getComponent<UiText>()->text = entries[i].date;
    }
    if (GameObject* empty = leaderboardEmpty.get()) empty->setActive(entries.empty());
    if (GameObject* watch = leaderboardWatch.get()) {
        const auto* desk = world().system<ReplayWatchDesk>();
        // Stays empty when there is no desk or its bestReplayScore callback is not set, which
        // hides the button below.
        const auto best = desk && desk->bestReplayScore ? desk->bestReplayScore() : std::nullopt;
        // The kept replay must have the same score as row 1, or WATCH #1 would play a different
        // run. The test for an empty list comes first because it guards entries[0].
        watch->setActive(!entries.empty() && best && *best == entries[0].score);
    }
    std::string title = board;  // "best_score" reads as "BEST SCORE"
    // The cast to unsigned char is needed because toupper() is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : title) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    setText(leaderboardBoard, title);
    GameObject* root = leaderboardPanel.get();
    // The hold is taken only when the panel goes from hidden to shown. Two shows in a row thus
    // count once, and the single release in hideLeaderboard() balances them.
    if (root && !root->activeSelf()) {
        hold();
        root->setActive(true);
    }
    world().log().write("Leaderboard shown: " + board + ", " + std::to_string(entries.size()) + " entries");
}

void ServiceOverlay::hideLeaderboard() {
    GameObject* root = leaderboardPanel.get();
    // Closing a hidden panel returns early; otherwise it would release a hold that belongs to
    // someone else, such as an advert still on screen.
    if (!root || !root->activeSelf()) return;
    root->setActive(false);
    release();
}

GameObject& buildServiceOverlay(World& world) {
    GameObject& canvas = world.create("ServicesOverlay");
    canvas.setActive(false);  // wakes with its parts in place
    canvas.addComponent<UiCanvas>().sortingLayer = ServiceOverlay::kSortingLayer;
    // Added before the panels are built, because their references are stored in it.
    auto& overlay = canvas.addComponent<ServiceOverlay>();
    overlay.video = buildCard(world, canvas, AdCard::Video);
    overlay.fullScreen = buildCard(world, canvas, AdCard::FullScreen);
    buildLeaderboard(world, canvas, overlay);
    // The network goes on the same object as the overlay, where makeServiceObjects() fetches it
    // with getComponent() to set its durations.
    canvas.addComponent<HouseAdNetwork>();
    canvas.setActive(true);
    return canvas;
}
