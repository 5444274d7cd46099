/*
 * Turns the rows of a journey into a CSV table and a PNG chart. The CSV is a header followed by
 * one formatted line a row; the chart stacks one panel a curve over a common time axis and marks
 * the milestones found in the same rows. Rows must come in order of played time, since the last
 * one sets the chart's span and the first match sets a milestone. Both writers return false on
 * failure and put the reason in the caller's error string. The browser build has a plot function
 * that only reports failure.
 */
#include "app/economy_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#ifndef __EMSCRIPTEN__
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include "platform/png_writer.h"
#include "platform/text_renderer.h"

namespace app {

namespace {

// The highest of "1:12 2:3".
int maxGunLevel(const std::string& gunLevels) {
    int most = 0;
    std::istringstream in(gunLevels);
    std::string item;
    // Each item is read from just after its colon, so "1:12 2:3" gives 12. Items without a colon
    // are skipped, and an empty text gives 0.
    while (in >> item)
        if (const size_t colon = item.find(':'); colon != std::string::npos) most = std::max(most, std::atoi(item.c_str() + colon + 1));
    return most;
}

}  // namespace

// The 24 names must stay in the order in which reportLine writes its values; a column added to one
// has to be added at the same place in the other.
std::string reportHeader() {
    return "run,played_seconds,level_reached,kills,coins_earned,food_earned,diamonds_earned,coins_spent,food_spent,"
           "diamonds_spent,coins,food,diamonds,pets,best_form,best_pet_level,hero,hero_gun_level,gun_levels,"
           "rewards_claimed,hero_fire,bot_skill,run_seconds,coins_from_videos";
}

std::string reportLine(const ReportRow& r) {
    std::ostringstream out;
    // Formatted apart from the stream, whose default of six significant digits would turn 123456.7
    // into 123457.
    char played[32];
    std::snprintf(played, sizeof played, "%.1f", r.playedSeconds);
    out << r.run << ',' << played << ',' << r.levelReached << ',' << r.kills;
    for (int64_t v : r.earned) out << ',' << v;
    for (int64_t v : r.spent) out << ',' << v;
    for (int64_t v : r.balance) out << ',' << v;
    // The gun levels are quoted so that the whole list stays one field. The chosen hero's level
    // goes before the list, unlike the order of the struct's fields.
    out << ',' << r.pets << ',' << r.bestForm << ',' << r.bestPetLevel << ',' << r.hero << ',' << r.heroGunLevel << ",\""
        << r.gunLevels << "\"," << r.rewardsClaimed << ',' << r.heroFire;
    char runSeconds[32];
    std::snprintf(runSeconds, sizeof runSeconds, "%.1f", r.runSeconds);
    out << ',' << r.botSkill << ',' << runSeconds << ',' << r.coinsFromVideos;
    return out.str();
}

// Runs each test over the rows from the start and keeps the time of the first row that passes. The
// result follows the order of the tests, not of time, so a second hero gained before any upgrade
// is still listed after it.
std::vector<Milestone> milestonesOf(const std::vector<ReportRow>& rows) {
    struct Test {
        const char* name;
        std::function<bool(const ReportRow&)> reached;
    };
    // A hero adds one colon to the gun levels, so "1:12 2:3" counts as two heroes.
    const Test tests[] = {
        {"first gun upgrade", [](const ReportRow& r) { return maxGunLevel(r.gunLevels) > 0; }},
        {"second hero", [](const ReportRow& r) { return std::count(r.gunLevels.begin(), r.gunLevels.end(), ':') >= 2; }},
        {"second-form pet", [](const ReportRow& r) { return r.bestForm >= 2; }},
        {"final-form pet", [](const ReportRow& r) { return r.bestForm >= 3; }},
    };
    std::vector<Milestone> out;
    for (const Test& t : tests) {
        auto it = std::find_if(rows.begin(), rows.end(), t.reached);
        // The name points to a string literal, so it stays valid after this table is gone.
        if (it != rows.end()) out.push_back({t.name, it->playedSeconds});
    }
    return out;
}

// Replaces a file already at the path. A failed open or write leaves the stream in a failed state,
// so one check at the end covers them all. Without rows the file holds just the header.
bool writeReportCsv(const std::string& path, const std::vector<ReportRow>& rows, std::string* error) {
    std::ofstream out(path);
    out << reportHeader() << "\n";
    for (const ReportRow& r : rows) out << reportLine(r) << "\n";
    // Pushes out what is still buffered, so that a write that fails here is seen by the check
    // below.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write the report to " + path;
        return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__

bool writeReportPlot(const std::string&, const std::vector<ReportRow>&, std::string* error) {
    if (error) *error = "the report's plot is drawn by the desktop build (the browser has no cairo)";
    return false;
}

#else

namespace {

constexpr int kWidth = 1200, kHeight = 1240;
// Six panels of 170 with gaps of 14 end at y = 1180, which leaves 60 pixels of the height for the
// axis numbers and their caption.
constexpr double kLeft = 110, kRight = 1160, kTop = 90, kPanelHeight = 170, kPanelGap = 14;

struct Curve {
    const char* name;
    std::function<double(const ReportRow&)> value;
    double r, g, b;
    bool runsOnly = false;  // only rows of a finished run have it
};

// The game's own font through FreeType: cairo's toy font API would ask fontconfig, whose caches
// live as long as the process. Without the font file the plot has no text. cairo may keep the
// face after its last use, so the FreeType face goes when cairo lets it go, and the library
// stays for the process.
class PlotFont {
public:
    PlotFont() {
        // Set up once, on first use; if that fails the null stays for the rest of the process and
        // plots go without text.
        static FT_Library library = [] {
            FT_Library l = nullptr;
            return FT_Init_FreeType(&l) == 0 ? l : nullptr;
        }();
        const engine::FontFiles files = engine::FontFiles::findGameFont();
        FT_Face face = nullptr;
        if (!library || files.regular.empty() || FT_New_Face(library, files.regular.c_str(), 0, &face) != 0) return;
        cairoFace_ = cairo_ft_font_face_create_for_ft_face(face, 0);
        // cairo tells attached data apart by the key's address, so the key must outlive the call;
        // its content is not used.
        static cairo_user_data_key_t faceKey;
        if (cairo_font_face_set_user_data(cairoFace_, &faceKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
            CAIRO_STATUS_SUCCESS) {
            // The FreeType face was not handed over, so it is released here, after the cairo face
            // that refers to it.
            cairo_font_face_destroy(cairoFace_);
            FT_Done_Face(face);
            cairoFace_ = nullptr;
        }
    }
    ~PlotFont() {
        if (cairoFace_) cairo_font_face_destroy(cairoFace_);
    }
    // A copy would release the same cairo reference a second time.
    PlotFont(const PlotFont&) = delete;
    PlotFont& operator=(const PlotFont&) = delete;
    cairo_font_face_t* face() const { return cairoFace_; }

private:
    cairo_font_face_t* cairoFace_ = nullptr;
};

// Draws in the current source colour, with x and y at the left end of the baseline.
void text(cairo_t* cr, const PlotFont& font, double x, double y, const std::string& s, double size) {
    if (!font.face()) return;
    cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}


// A round top for a panel's scale: 1, 2 or 5 times a power of ten, at or above `most`.
double roundTop(double most) {
    // Keeps the scale above zero for a curve that is flat at 0; the logarithm and the division by
    // the scale rely on that.
    if (most <= 1) return 1;
    // For 340 the power is 100; 100 and 200 are too small, so the top is 500.
    const double p = std::pow(10.0, std::floor(std::log10(most)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= most) return m * p;
    return 10 * p;
}

std::string shownNumber(double v) {
    char out[32];
    if (v >= 10000) std::snprintf(out, sizeof out, "%.0fk", v / 1000);
    else std::snprintf(out, sizeof out, "%.0f", v);
    return out;
}

}  // namespace

bool writeReportPlot(const std::string& path, const std::vector<ReportRow>& rows, std::string* error) {
    const PlotFont font;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // With no rows the axis covers one hour. The floor of one second keeps xOf from dividing by
    // zero.
    const double seconds = rows.empty() ? 3600 : std::max(rows.back().playedSeconds, 1.0);
    // Hours on the axis, or minutes for a journey under two hours.
    const bool inHours = seconds >= 2 * 3600;
    const double unit = inHours ? 3600 : 60;
    const double span = seconds / unit;
    // A 30-hour journey gets a line every 6 hours, a 90-minute one every 15 minutes.
    const double tick = inHours ? (span > 24 ? 6 : span > 12 ? 2 : 1) : (span > 60 ? 15 : span > 20 ? 5 : 1);
    auto xOf = [&](double s) { return kLeft + (kRight - kLeft) * s / seconds; };

    const std::string model = rows.empty() || rows.front().botSkill.empty() ? "" : rows.front().botSkill + " ";
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, font, kLeft, 36, "The journey's economy: the " + model + "player bot from a fresh install", 22);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    text(cr, font, kLeft, 60, "hero fire: damage a second of its first volley; best pet: its level, 10 a form (1st 0-10, 2nd 10-20, final 20-30)", 14);

    // The order here is the order of the panels from top to bottom. A second-form pet at level 4
    // is plotted as 4 + 10 = 14, so the curve goes on rising across forms.
    const std::vector<Curve> curves = {
        {"coins", [](const ReportRow& r) { return static_cast<double>(r.balance[kCoins]); }, 0.85, 0.58, 0},
        {"food", [](const ReportRow& r) { return static_cast<double>(r.balance[kFood]); }, 0.13, 0.6, 0.13},
        {"diamonds", [](const ReportRow& r) { return static_cast<double>(r.balance[kDiamonds]); }, 0.13, 0.45, 0.85},
        {"hero fire", [](const ReportRow& r) { return static_cast<double>(r.heroFire); }, 0.82, 0.13, 0.13},
        {"best pet", [](const ReportRow& r) { return r.bestForm == 0 ? 0.0 : static_cast<double>(r.bestPetLevel + 10 * (r.bestForm - 1)); }, 0.6, 0.2, 0.7},
        {"stage reached", [](const ReportRow& r) { return static_cast<double>(r.levelReached); }, 0.1, 0.1, 0.1, true},
    };
    const double bottom = kTop + static_cast<double>(curves.size()) * (kPanelHeight + kPanelGap) - kPanelGap;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (size_t c = 0; c < curves.size(); ++c) {
        const Curve& curve = curves[c];
        const double top = kTop + static_cast<double>(c) * (kPanelHeight + kPanelGap), base = top + kPanelHeight;
        double most = 0;
        for (const ReportRow& r : rows) most = std::max(most, curve.value(r));
        const double scaleTop = roundTop(most);
        // Image y grows downwards, so larger values are subtracted from the panel's base.
        auto yOf = [&](double v) { return base - kPanelHeight * v / scaleTop; };
        // The time grid, the panel's own scale (0, half, top) and its name.
        cairo_set_line_width(cr, 1);
        // The small allowance keeps the last line when the steps' sum lands a hair past the span.
        for (double t = 0; t <= span + 1e-9; t += tick) {
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            cairo_move_to(cr, xOf(t * unit), top);
            cairo_line_to(cr, xOf(t * unit), base);
            cairo_stroke(cr);
        }
        for (double share : {0.0, 0.5, 1.0}) {
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
            cairo_move_to(cr, kLeft, yOf(share * scaleTop));
            cairo_line_to(cr, kRight, yOf(share * scaleTop));
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            text(cr, font, kLeft - 48, yOf(share * scaleTop) + 5, shownNumber(share * scaleTop), 14);
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_rectangle(cr, kLeft, top, kRight - kLeft, kPanelHeight);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, curve.r, curve.g, curve.b);
        text(cr, font, kLeft + 8, top + 20, curve.name, 17);
        cairo_set_line_width(cr, 2.5);
        bool first = true;
        for (const ReportRow& row : rows) {
            // Rows without a finished run (the first visit, a run cut short) reach no stage.
            if (curve.runsOnly && row.levelReached == 0) continue;
            const double x = xOf(row.playedSeconds), y = yOf(curve.value(row));
            // The first row drawn starts the path, which may not be the first row of the list. A
            // skipped row leaves no gap: its neighbours are joined directly.
            if (first) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
            first = false;
        }
        cairo_stroke(cr);
    }
    // The shared time axis.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    for (double t = 0; t <= span + 1e-9; t += tick) text(cr, font, xOf(t * unit) - 6, bottom + 20, shownNumber(t), 15);
    text(cr, font, (kLeft + kRight) / 2 - 60, bottom + 44, inHours ? "hours played" : "minutes played", 17);
    // The milestones, across every panel.
    const std::vector<Milestone> marks = milestonesOf(rows);
    const double dashes[] = {6, 4};
    for (size_t i = 0; i < marks.size(); ++i) {
        const double x = xOf(marks[i].seconds);
        cairo_set_source_rgba(cr, 0.1, 0.45, 0.2, 0.8);
        cairo_set_line_width(cr, 1.5);
        // The dash pattern stays set on the context, so it is switched off again after the stroke
        // to keep it to this line.
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, x, kTop - 4);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0.1, 0.4, 0.15);
        // Each name sits 15 pixels lower than the one before, so milestones reached in the same
        // row do not overprint each other.
        text(cr, font, x + 3, kTop + 36 + 15 * static_cast<double>(i), marks[i].name, 13);
    }
    cairo_destroy(cr);
    // Pending drawing has to reach the pixel memory before it is read directly. That memory
    // belongs to the surface, which is therefore released only after the PNG is written.
    cairo_surface_flush(surface);
    const bool ok = engine::writePng(path, kWidth, kHeight, reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                                     cairo_image_surface_get_stride(surface), error);
    cairo_surface_destroy(surface);
    return ok;
}

#endif

}  // namespace app
