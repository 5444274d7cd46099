/*
 * Turns the pet catalogue's JSON into entries and grades, gathering problems along the way instead
 * of stopping at the first. Both entry points end in read(), which takes the grade table first
 * because each pet's grade is checked against it, and then the pets by position. They differ in
 * where the text comes from and in how a sprite is looked up, which is why that test is passed in
 * as a function.
 */
#include "progress/pet_catalogue.h"

#include <filesystem>

#include "platform/content_root.h"
#include "platform/json_reader.h"
#include "platform/sprite_file.h"

using engine::JsonFile;
using engine::JsonNode;
using engine::JsonObjectReader;
using engine::Need;
using engine::Range;

namespace {

// The order is part of the check: readGrades compares the table's rows with these names by
// position.
const std::vector<std::string> kGrades = {"COMMON", "BRONZE", "SILVER", "GOLDEN", "PLATINUM", "DIAMOND"};

// An empty name passes here; callers that need a picture refuse the empty text themselves.
void checkPicture(JsonObjectReader& r, const char* key, const std::string& name, const SpriteExists& spriteExists) {
    if (!name.empty() && !spriteExists(name)) r.node().child(key).problem("no sprite \"" + name + "\"");
}

UpgradePet readEntry(const JsonNode& node, int index, const SpriteExists& spriteExists, const std::vector<PetGrade>& grades) {
    JsonObjectReader r(node);
    UpgradePet p;
    int kind = -1;
    if (r.integer("kind", kind, Range::between(0, 1000), Need::Required) && kind != index)
        node.child("kind").problem("must be its place in the list, " + std::to_string(index) + ", got " + std::to_string(kind));
    if (index == 0) {
        // No pet: nothing to show, nothing to grow.
        r.text("petName", p.petName);
        r.text("rare", p.rare);
        r.integer("damage", p.damage, Range::between(0, 1000000));
        r.integer("level", p.level, Range::between(0, 10));
        r.integer("foodLevel", p.foodLevel, Range::between(0, 1000000));
        // The names go into a throwaway string, so a picture wrongly given to kind 0 is reported
        // but never copied into the entry.
        for (const char* key : {"petImage", "skill"}) {
            std::string picture;
            if (r.text(key, picture) && !picture.empty()) node.child(key).problem("kind 0 is no pet and has no picture");
        }
        r.finish();
        return p;
    }
    r.nonEmptyText("petName", p.petName, Need::Required);
    if (r.nonEmptyText("petImage", p.petImage, Need::Required)) {
        // The sprite is looked up only once the name is right, so a wrong name gives one problem
        // and not two.
        const std::string own = "pet_" + std::to_string(index);
        if (p.petImage != own) node.child("petImage").problem("kind " + std::to_string(index) + " shows " + own + ", got \"" + p.petImage + "\"");
        else checkPicture(r, "petImage", p.petImage, spriteExists);
    }
    if (r.nonEmptyText("skill", p.skill, Need::Required)) checkPicture(r, "skill", p.skill, spriteExists);
    r.integer("damage", p.damage, Range::between(1, pet_limits::kLargestStart), Need::Required);
    r.integer("level", p.level, Range::between(1, pet_limits::kTopLevel), Need::Required);
    r.integer("foodLevel", p.foodLevel, Range::between(1, pet_limits::kLargestStart), Need::Required);
    // Without a usable grade table petGradeOf returns "" for every kind, and each pet would be
    // reported for a fault of the table; the empty test prevents that.
    if (r.oneOf("rare", p.rare, kGrades, Need::Required) && !grades.empty() && p.rare != petGradeOf(index, grades))
        node.child("rare").problem("kind " + std::to_string(index) + " is " + petGradeOf(index, grades) + ", got \"" + p.rare + "\"");
    r.finish();
    return p;
}

// The grade table: the six grades in order, each taking the first forms after the last one's,
// the last ending at the last first form. Any break leaves no table (and no grade checks).
std::vector<PetGrade> readGrades(const JsonNode& table) {
    std::vector<PetGrade> grades;
    bool fine = true;
    // The first form the coming row must start at; it begins at 1 and moves past each accepted or
    // misplaced range.
    int next = 1;
    table.forEach([&](const JsonNode& node) {
        JsonObjectReader r(node);
        PetGrade g;
        std::vector<float> range;
        const size_t at = grades.size();
        const bool named = r.oneOf("rare", g.rare, kGrades, Need::Required);
        const bool ranged = r.numbers("firstForms", range, Range::between(1, kPetFirstForms), 2, Need::Required);
        // finish() stands left of the && so that it runs for every row, even after an earlier one
        // has cleared `fine`.
        fine = r.finish() && fine;
        if (!named || !ranged) return;
        if (at < kGrades.size() && g.rare != kGrades[at]) {
            node.child("rare").problem("grade " + std::to_string(at + 1) + " is " + kGrades[at] + ", got \"" + g.rare + "\"");
            fine = false;
        }
        // The range arrives as floats. Casting cuts the fraction and the comparison below finds
        // it: [1, 3.5] gives lastKind 3, which differs from 3.5.
        g.firstKind = static_cast<int>(range[0]);
        g.lastKind = static_cast<int>(range[1]);
        if (static_cast<float>(g.firstKind) != range[0] || static_cast<float>(g.lastKind) != range[1] || g.firstKind != next ||
            g.lastKind < g.firstKind) {
            node.child("firstForms").problem("must be [" + std::to_string(next) + ", last] in whole kinds, last at least " +
                                             std::to_string(next));
            fine = false;
        }
        // Goes on from this row's own end even if the row was wrong, so one gap is not reported
        // again for the rows after it: after [1, 3] and [5, 6] the next row is expected at 7.
        next = g.lastKind + 1;
        grades.push_back(g);
    });
    // Totals are checked only when the rows were fine, as a bad row has already been reported.
    if (fine && (grades.size() != kGrades.size() || next != kPetFirstForms + 1)) {
        table.problem("needs the " + std::to_string(kGrades.size()) + " grades covering first forms 1 to " + std::to_string(kPetFirstForms) +
                      ", covers 1 to " + std::to_string(next - 1) + " in " + std::to_string(grades.size()));
        fine = false;
    }
    if (!fine) grades.clear();
    return grades;
}

void read(JsonFile& file, const SpriteExists& spriteExists, PetCatalogueResult& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    if (auto table = top.array("grades", Need::Required)) out.grades = readGrades(*table);
    auto list = top.array("pets", Need::Required);
    top.finish();
    if (!list) return;
    // The count is settled before any entry is read, so `entries` ends up with all 46 kinds or
    // none, and an index into it is the kind.
    if (list->value().size() != static_cast<size_t>(kPetCatalogueSize)) {
        list->problem("needs " + std::to_string(kPetCatalogueSize) + " entries (kind 0 for no pet, then 1 to 45), has " +
                      std::to_string(list->value().size()));
        return;
    }
    for (int kind = 0; kind < kPetCatalogueSize; ++kind)
        out.entries.push_back(readEntry(list->child(static_cast<size_t>(kind)), kind, spriteExists, out.grades));
}

}  // namespace

std::string petGradeOf(int kind, const std::vector<PetGrade>& grades) {
    if (kind < 1 || kind >= kPetCatalogueSize) return "";
    // Taking 1 off before the remainder and adding it after keeps the last form of each run in
    // place: kind 30 gives 29 % 15 + 1 = 15, where 30 % 15 would give 0. Kind 32 gives 2.
    const int first = (kind - 1) % kPetFirstForms + 1;
    for (const PetGrade& g : grades)
        if (first >= g.firstKind && first <= g.lastKind) return g.rare;
    return "";
}

PetCatalogueResult parsePetCatalogue(const std::string& text, const std::string& fileName, const SpriteExists& spriteExists) {
    PetCatalogueResult out;
    JsonFile file = JsonFile::fromText(text, fileName, out.problems);
    read(file, spriteExists, out);
    return out;
}

PetCatalogueResult loadPetCatalogue(const std::string& path, const std::string& spriteDir) {
    const std::string dir = spriteDir.empty() ? engine::contentPath("assets/sprites") : spriteDir;
    const SpriteExists exists = [&dir](const std::string& name) {
        std::error_code ec;
        // With the error code overload, a file system error counts as a missing sprite instead of
        // throwing.
        return std::filesystem::is_regular_file(dir + "/" + name + engine::kSpriteExtension, ec);
    };
    PetCatalogueResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, exists, out);
    return out;
}
