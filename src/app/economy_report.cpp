#include "app/economy_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/png_writer.h"

namespace app {

std::string reportHeader() {
    return "run,played_seconds,level_reached,kills,coins_earned,food_earned,diamonds_earned,coins_spent,food_spent,"
           "diamonds_spent,coins,food,diamonds,pets,best_form,best_pet_level,hero,hero_gun_level,gun_levels,"
           "rewards_claimed";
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
        << r.gunLevels << "\"," << r.rewardsClaimed;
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

namespace {

constexpr int kWidth = 1200, kHeight = 700, kMargin = 50;

struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0xFFFFFFFFu);
    void dot(int x, int y, uint32_t colour) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = colour;
    }
    // A line two pixels thick.
    void line(double x0, double y0, double x1, double y1, uint32_t colour) {
        const int steps = std::max(1, static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            dot(x, y, colour);
            dot(x + 1, y, colour);
            dot(x, y + 1, colour);
        }
    }
};

}  // namespace

bool writeReportPlot(const std::string& path, const std::vector<ReportRow>& rows, std::string* error) {
    Canvas c;
    const double left = kMargin, right = kWidth - kMargin, top = kMargin, bottom = kHeight - kMargin;
    const double hours = rows.empty() ? 1 : std::max(rows.back().playedSeconds / 3600.0, 1e-6);
    // The frame and one tick an hour.
    c.line(left, bottom, right, bottom, 0xFF000000u);
    c.line(left, top, left, bottom, 0xFF000000u);
    for (int h = 0; h <= static_cast<int>(hours); ++h) {
        const double x = left + (right - left) * h / hours;
        c.line(x, bottom, x, bottom + 8, 0xFF000000u);
        for (double y = top; y < bottom; y += 12) c.dot(static_cast<int>(x), static_cast<int>(y), 0xFFCCCCCCu);
    }
    struct Curve {
        std::function<double(const ReportRow&)> value;
        uint32_t colour;
    };
    const std::vector<Curve> curves = {
        {[](const ReportRow& r) { return static_cast<double>(r.balance[kCoins]); }, 0xFFE0A000u},
        {[](const ReportRow& r) { return static_cast<double>(r.balance[kFood]); }, 0xFF20A020u},
        {[](const ReportRow& r) { return static_cast<double>(r.balance[kDiamonds]); }, 0xFF2080E0u},
        {[](const ReportRow& r) { return static_cast<double>(r.heroGunLevel + r.bestPetLevel + 10 * r.bestForm); }, 0xFFD02020u},
        {[](const ReportRow& r) { return static_cast<double>(r.levelReached); }, 0xFF202020u},
    };
    for (const Curve& curve : curves) {
        double most = 1;
        for (const ReportRow& r : rows) most = std::max(most, curve.value(r));
        double px = 0, py = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const double x = left + (right - left) * (rows[i].playedSeconds / 3600.0) / hours;
            const double y = bottom - (bottom - top) * curve.value(rows[i]) / most;
            if (i > 0) c.line(px, py, x, y, curve.colour);
            px = x;
            py = y;
        }
    }
    // A key in the corner: one swatch a curve, in the order of the README's reading.
    for (size_t i = 0; i < curves.size(); ++i) {
        const double y = top + 10 + 14 * static_cast<double>(i);
        c.line(right - 60, y, right - 20, y, curves[i].colour);
    }
    return engine::writePng(path, kWidth, kHeight, c.pixels.data(), kWidth * 4, error);
}

}  // namespace app
