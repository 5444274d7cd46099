#include "app/economy_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

std::string reportHeader() {
    return "run,played_seconds,level_reached,kills,coins_earned,food_earned,diamonds_earned,coins_spent,food_spent,"
           "diamonds_spent,coins,food,diamonds,pets,best_form,best_pet_level,hero,hero_gun_level,gun_levels,"
           "rewards_claimed,hero_fire";
}

std::string reportLine(const ReportRow& r) {
    std::ostringstream out;
    char played[32];
    std::snprintf(played, sizeof played, "%.1f", r.playedSeconds);
    out << r.run << ',' << played << ',' << r.levelReached << ',' << r.kills;
    for (int64_t v : r.earned) out << ',' << v;
    for (int64_t v : r.spent) out << ',' << v;
    for (int64_t v : r.balance) out << ',' << v;
    out << ',' << r.pets << ',' << r.bestForm << ',' << r.bestPetLevel << ',' << r.hero << ',' << r.heroGunLevel << ",\""
        << r.gunLevels << "\"," << r.rewardsClaimed << ',' << r.heroFire;
    return out.str();
}

bool writeReportCsv(const std::string& path, const std::vector<ReportRow>& rows, std::string* error) {
    std::ofstream out(path);
    out << reportHeader() << "\n";
    for (const ReportRow& r : rows) out << reportLine(r) << "\n";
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

constexpr int kWidth = 1200, kHeight = 720;
constexpr double kLeft = 70, kRight = 1010, kTop = 60, kBottom = 660;

struct Curve {
    const char* name;
    std::function<double(const ReportRow&)> value;
    double r, g, b;
};

// The game's own font through FreeType: cairo's toy font API would ask fontconfig, whose caches
// live as long as the process. Without the font file the plot has no text. cairo may keep the
// face after its last use, so the FreeType face goes when cairo lets it go, and the library
// stays for the process.
class PlotFont {
public:
    PlotFont() {
        static FT_Library library = [] {
            FT_Library l = nullptr;
            return FT_Init_FreeType(&l) == 0 ? l : nullptr;
        }();
        const engine::FontFiles files = engine::FontFiles::findGameFont();
        FT_Face face = nullptr;
        if (!library || files.regular.empty() || FT_New_Face(library, files.regular.c_str(), 0, &face) != 0) return;
        cairoFace_ = cairo_ft_font_face_create_for_ft_face(face, 0);
        static cairo_user_data_key_t faceKey;
        if (cairo_font_face_set_user_data(cairoFace_, &faceKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
            CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace_);
            FT_Done_Face(face);
            cairoFace_ = nullptr;
        }
    }
    ~PlotFont() {
        if (cairoFace_) cairo_font_face_destroy(cairoFace_);
    }
    PlotFont(const PlotFont&) = delete;
    PlotFont& operator=(const PlotFont&) = delete;
    cairo_font_face_t* face() const { return cairoFace_; }

private:
    cairo_font_face_t* cairoFace_ = nullptr;
};

void text(cairo_t* cr, const PlotFont& font, double x, double y, const std::string& s, double size) {
    if (!font.face()) return;
    cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool writeReportPlot(const std::string& path, const std::vector<ReportRow>& rows, std::string* error) {
    const PlotFont font;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double hours = rows.empty() ? 1 : std::max(rows.back().playedSeconds / 3600.0, 1e-6);
    auto xOf = [&](double seconds) { return kLeft + (kRight - kLeft) * (seconds / 3600.0) / hours; };

    // The frame, an hour grid and its labels.
    cairo_set_line_width(cr, 1);
    const int step = hours > 24 ? 6 : hours > 12 ? 2 : 1;
    for (int h = 0; h <= static_cast<int>(hours); h += step) {
        const double x = xOf(h * 3600.0);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x, kTop);
        cairo_line_to(cr, x, kBottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, font, x - 4, kBottom + 20, std::to_string(h), 15);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop);
    cairo_stroke(cr);
    text(cr, font, (kLeft + kRight) / 2 - 50, kBottom + 45, "hours played", 17);
    text(cr, font, kLeft, 35, "The journey's economy: each curve scaled to its own highest value (right)", 20);

    const std::vector<Curve> curves = {
        {"coins", [](const ReportRow& r) { return static_cast<double>(r.balance[kCoins]); }, 0.88, 0.63, 0},
        {"food", [](const ReportRow& r) { return static_cast<double>(r.balance[kFood]); }, 0.13, 0.63, 0.13},
        {"diamonds", [](const ReportRow& r) { return static_cast<double>(r.balance[kDiamonds]); }, 0.13, 0.5, 0.88},
        {"hero fire", [](const ReportRow& r) { return static_cast<double>(r.heroFire); }, 0.82, 0.13, 0.13},
        {"best pet", [](const ReportRow& r) { return static_cast<double>(r.bestPetLevel + 10 * r.bestForm); }, 0.6, 0.2, 0.7},
        {"stage reached", [](const ReportRow& r) { return static_cast<double>(r.levelReached); }, 0.1, 0.1, 0.1},
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (size_t c = 0; c < curves.size(); ++c) {
        const Curve& curve = curves[c];
        double most = 1;
        for (const ReportRow& r : rows) most = std::max(most, curve.value(r));
        cairo_set_source_rgb(cr, curve.r, curve.g, curve.b);
        cairo_set_line_width(cr, c >= 3 ? 3 : 2);
        const bool stages = c == curves.size() - 1;
        bool first = true;
        for (const ReportRow& row : rows) {
            // Rows without a finished run (the first visit, a run cut short) reach no level.
            if (stages && row.levelReached == 0) continue;
            const double x = xOf(row.playedSeconds), y = kBottom - (kBottom - kTop) * curve.value(row) / most;
            if (first) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
            first = false;
        }
        cairo_stroke(cr);
        // The key, with the value the curve's top stands for.
        const double ky = kTop + 20 + 28 * static_cast<double>(c);
        cairo_move_to(cr, kRight + 15, ky - 5);
        cairo_line_to(cr, kRight + 45, ky - 5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        char top[32];
        std::snprintf(top, sizeof top, "%.0f", most);
        text(cr, font, kRight + 52, ky, std::string(curve.name) + " " + top, 16);
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    const double notes = kTop + 20 + 28 * static_cast<double>(curves.size()) + 10;
    text(cr, font, kRight + 15, notes, "hero fire: damage a", 14);
    text(cr, font, kRight + 15, notes + 16, "second, first volley", 14);
    text(cr, font, kRight + 15, notes + 40, "best pet: its level", 14);
    text(cr, font, kRight + 15, notes + 56, "+ 10 a form", 14);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = engine::writePng(path, kWidth, kHeight, reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                                     cairo_image_surface_get_stride(surface), error);
    cairo_surface_destroy(surface);
    return ok;
}

#endif

}  // namespace app
