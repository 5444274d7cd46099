/*
 * Collects the names of the SVG files in the asset root's sprites folder, sorts them so that
 * numbers count by value, and draws them as a grid of labelled cells. One renderer serves every
 * page: it gives each sprite's proportions, draws the page's list and saves it as a PNG before the
 * next page starts. Having no sprites, or failing to save a page, ends the work with a message and
 * false.
 */
#include "app/contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "platform/draw_list.h"
#include "platform/renderer.h"

namespace app {

namespace {
// The product, 54, is the page size the header states, so change both together.
constexpr int kColumns = 6, kRows = 9;
constexpr float kCellW = engine::kCanvasWidth / kColumns, kCellH = engine::kCanvasHeight / kRows;
constexpr float kPictureBox = 128;  // about the size of a hero on a phone

// "pet_2" before "pet_10": runs of digits compare as numbers.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            unsigned long na = std::stoul(a.substr(i, ei - i)), nb = std::stoul(b.substr(j, ej - j));
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, so the one with less left goes first: "pet" before "pet_2".
    return a.size() - i < b.size() - j;
}

// Page 0 keeps the path as given; page 1 of "art.png" becomes "art-2.png". Without ".png" in the
// path, substr takes it whole, so "art" also gives "art-2.png".
std::string pagePath(const std::string& path, int page) {
    if (page == 0) return path;
    auto dot = path.rfind(".png");
    return path.substr(0, dot) + "-" + std::to_string(page + 1) + ".png";
}
}  // namespace

bool writeContactSheet(const std::string& assetRoot, const std::string& pngPath) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that can't be opened yields no entries instead of throwing,
    // and the empty check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot + "/sprites", ec))
        if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting fixes which page and cell a sprite lands in.
    std::sort(names.begin(), names.end(), naturalLess);
    if (names.empty()) {
        std::cerr << "error: no sprites found under " << assetRoot << "/sprites\n";
        return false;
    }
    engine::RendererOptions options;
    options.assetRoot = assetRoot;
    engine::Renderer renderer(static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight), options);
    const size_t perPage = kColumns * kRows;
    // With 60 names, page 0 takes 0 to 53 and page 1 the last 6.
    for (size_t first = 0, page = 0; first < names.size(); first += perPage, ++page) {
        engine::DrawList list;
        list.background = engine::Color::hex("#141426");
        for (size_t i = first; i < std::min(names.size(), first + perPage); ++i) {
            size_t cell = i - first;
            // Cells fill row by row: cell 8 is column 2, row 1.
            float x = static_cast<float>(cell % kColumns) * kCellW, y = static_cast<float>(cell / kColumns) * kCellH;
            engine::DrawQuad back;
            back.center = {x + kCellW / 2, y + kCellH / 2};
            back.size = {kCellW - 6, kCellH - 6};
            back.color = engine::Color::hex("#1f2140");
            list.ui.add(back);
            const engine::Sprite& s = renderer.sprites().get(names[i], {kPictureBox, kPictureBox}, 1);
            // A sprite of zero height counts as square, which avoids dividing by zero.
            float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1;
            engine::DrawQuad pic;
            pic.sprite = names[i];
            pic.center = {x + kCellW / 2, y + kCellH / 2 - 16};
            // The longer side fills the box: aspect 2 gives 128 by 64, aspect 0.5 gives 64 by 128.
            pic.size = aspect >= 1 ? engine::Vec2{kPictureBox, kPictureBox / aspect} : engine::Vec2{kPictureBox * aspect, kPictureBox};
            pic.order = 1;
            list.ui.add(pic);
            engine::DrawText label;
            label.text = names[i];
            label.box = {{x + 4, y + kCellH - 46}, {x + kCellW - 4, y + kCellH - 12}};
            label.fontSize = names[i].size() > 15 ? 16.0f : 20.0f;
            label.bold = false;
            label.color = engine::Color::hex("#c8cbe8");
            label.order = 2;
            list.ui.add(label);
        }
        renderer.render(list, nullptr);
        std::string path = pagePath(pngPath, static_cast<int>(page));
        // Pages saved before a failure stay on disk.
        if (!renderer.saveScreenshot(path)) {
            std::cerr << "error: cannot write " << path << "\n";
            return false;
        }
        std::cout << "Wrote " << path << "\n";
    }
    return true;
}

}  // namespace app
