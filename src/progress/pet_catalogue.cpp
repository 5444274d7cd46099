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

const std::vector<std::string> kGrades = {"COMMON", "BRONZE", "SILVER", "GOLDEN", "PLATINUM", "DIAMOND"};

void checkPicture(JsonObjectReader& r, const char* key, const std::string& name, const SpriteExists& spriteExists) {
    if (!name.empty() && !spriteExists(name)) r.node().child(key).problem("no sprite \"" + name + "\"");
}

UpgradePet readEntry(const JsonNode& node, int index, const SpriteExists& spriteExists) {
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
        for (const char* key : {"petImage", "skill"}) {
            std::string picture;
            if (r.text(key, picture) && !picture.empty()) node.child(key).problem("kind 0 is no pet and has no picture");
        }
        r.finish();
        return p;
    }
    r.nonEmptyText("petName", p.petName, Need::Required);
    if (r.nonEmptyText("petImage", p.petImage, Need::Required)) {
        const std::string own = "pet_" + std::to_string(index);
        if (p.petImage != own) node.child("petImage").problem("kind " + std::to_string(index) + " shows " + own + ", got \"" + p.petImage + "\"");
        else checkPicture(r, "petImage", p.petImage, spriteExists);
    }
    if (r.nonEmptyText("skill", p.skill, Need::Required)) checkPicture(r, "skill", p.skill, spriteExists);
    r.integer("damage", p.damage, Range::between(1, pet_limits::kLargestStart), Need::Required);
    r.integer("level", p.level, Range::between(1, pet_limits::kTopLevel), Need::Required);
    r.integer("foodLevel", p.foodLevel, Range::between(1, pet_limits::kLargestStart), Need::Required);
    if (r.oneOf("rare", p.rare, kGrades, Need::Required) && p.rare != petGradeOf(index))
        node.child("rare").problem("kind " + std::to_string(index) + " is " + petGradeOf(index) + ", got \"" + p.rare + "\"");
    r.finish();
    return p;
}

void read(JsonFile& file, const SpriteExists& spriteExists, PetCatalogueResult& out) {
    if (!file.ok()) return;
    JsonObjectReader top(file.root());
    auto list = top.array("pets", Need::Required);
    top.finish();
    if (!list) return;
    if (list->value().size() != static_cast<size_t>(kPetCatalogueSize)) {
        list->problem("needs " + std::to_string(kPetCatalogueSize) + " entries (kind 0 for no pet, then 1 to 45), has " +
                      std::to_string(list->value().size()));
        return;
    }
    for (int kind = 0; kind < kPetCatalogueSize; ++kind)
        out.entries.push_back(readEntry(list->child(static_cast<size_t>(kind)), kind, spriteExists));
}

}  // namespace

std::string petGradeOf(int kind) {
    if (kind < 1 || kind > 45) return "";
    const int first = (kind - 1) % 15 + 1;
    const int grade = first <= 3 ? 0 : first <= 6 ? 1 : first <= 9 ? 2 : first <= 11 ? 3 : first <= 13 ? 4 : 5;
    return kGrades[static_cast<size_t>(grade)];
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
        return std::filesystem::is_regular_file(dir + "/" + name + engine::kSpriteExtension, ec);
    };
    PetCatalogueResult out;
    JsonFile file = JsonFile::fromPath(path, out.problems);
    read(file, exists, out);
    return out;
}
