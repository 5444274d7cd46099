/*
 * Checks the pet catalogue in three ways: parsing of documents built in memory, the contents of
 * the shipped data file, and the agreement of that file with the pets of a real run. The parsing
 * tests start from a valid document, change one thing and compare the full list of problems with
 * the expected text. The kinds 1 to 45 form three blocks of 15, where kind + 15 is the evolved
 * form of a kind, and the grade depends only on the first form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "enemies/follow_path.h"
#include "platform/content_root.h"
#include "platform/sprite_renderer.h"
#include "progress/pet_catalogue.h"
#include "weapons/gun.h"
#include "../run/run_fixture.h"

namespace {

// The shipped grade table, written out: the cases below read grades through it.
const std::vector<PetGrade> kGradeTable = {{"COMMON", 1, 3},    {"BRONZE", 4, 6},    {"SILVER", 7, 9},
                                           {"GOLDEN", 10, 11}, {"PLATINUM", 12, 13}, {"DIAMOND", 14, 15}};

nlohmann::json gradeTable(const std::vector<PetGrade>& grades) {
    // Made an array explicitly, so that an empty list of grades would give [] and not null. Each
    // element looks like {"rare": "COMMON", "firstForms": [1, 3]}.
    nlohmann::json table = nlohmann::json::array();
    for (const PetGrade& g : grades) table.push_back({{"rare", g.rare}, {"firstForms", {g.firstKind, g.lastKind}}});
    return table;
}

// A catalogue that passes every check; cases break one thing in it.
nlohmann::json validCatalogue() {
    // The place in this list has to equal the kind, so the entry for kind 0, which is no pet, goes
    // in first.
    nlohmann::json pets = nlohmann::json::array();
    pets.push_back({{"kind", 0}, {"petName", ""}, {"petImage", ""}, {"damage", 0}, {"skill", ""}, {"level", 0}, {"rare", ""}, {"foodLevel", 0}});
    // The values are the plainest that pass: damage rises with the kind, the picture name is built
    // from the number, and the grade comes from petGradeOf with the same table that goes into the
    // document.
    for (int kind = 1; kind <= 45; ++kind)
        pets.push_back({{"kind", kind},
                        {"petName", "Pet " + std::to_string(kind)},
                        {"petImage", "pet_" + std::to_string(kind)},
                        {"damage", 100 + kind},
                        {"skill", "bullet_pet_1"},
                        {"level", 1},
                        {"rare", petGradeOf(kind, kGradeTable)},
                        {"foodLevel", 10}});
    return {{"grades", gradeTable(kGradeTable)}, {"pets", pets}};
}

// A search from position 0 only tests for a prefix. "pet_20" therefore counts as a sprite and
// reaches the check that it belongs to the kind, while "icon_sword" fails as no sprite at all.
bool knownSprite(const std::string& name) { return name.rfind("pet_", 0) == 0 || name == "bullet_pet_1"; }

}  // namespace

TEST(PetCatalogue, GradesFollowTheFirstFormsPlaceInTheShippedTable) {
    const PetCatalogueResult shipped = loadPetCatalogue(engine::contentPath("data/pets.json"));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(shipped.problems.empty()) << shipped.problems.front();
    struct Case {
        int kind;
        const char* grade;
    };
    // Both ends of each grade are tried, then some evolved forms: kind 26 goes back to first form
    // 26 - 15 = 11 and is GOLDEN, kind 44 to 44 - 30 = 14 and is DIAMOND. Kinds 0 and 46 lie
    // outside the pets and get an empty grade.
    for (Case c : {Case{0, ""}, Case{1, "COMMON"}, Case{3, "COMMON"}, Case{4, "BRONZE"}, Case{6, "BRONZE"}, Case{7, "SILVER"},
                   Case{9, "SILVER"}, Case{10, "GOLDEN"}, Case{11, "GOLDEN"}, Case{12, "PLATINUM"}, Case{13, "PLATINUM"},
                   Case{14, "DIAMOND"}, Case{15, "DIAMOND"}, Case{16, "COMMON"}, Case{26, "GOLDEN"}, Case{29, "DIAMOND"},
                   Case{31, "COMMON"}, Case{44, "DIAMOND"}, Case{45, "DIAMOND"}, Case{46, ""}})
        EXPECT_EQ(shipped.gradeOf(c.kind), c.grade) << "kind " << c.kind;
}

// The table moves grades without a line of code: a wider COMMON pushes BRONZE along, and every
// entry's grade is checked against the table the file holds.
TEST(PetCatalogue, TheGradeTableOfTheFileDecidesEachKindsGrade) {
    const std::vector<PetGrade> wide = {{"COMMON", 1, 4},    {"BRONZE", 5, 6},    {"SILVER", 7, 9},
                                        {"GOLDEN", 10, 11}, {"PLATINUM", 12, 13}, {"DIAMOND", 14, 15}};
    nlohmann::json doc = validCatalogue();
    doc["grades"] = gradeTable(wide);
    // Kinds 4, 19 and 34 are the three forms of the same pet, so all of them move to COMMON when
    // the first grade grows to 4.
    for (int kind : {4, 19, 34}) doc["pets"][kind]["rare"] = "COMMON";
    const PetCatalogueResult r = parsePetCatalogue(doc.dump(), "pets.json", knownSprite);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(r.gradeOf(4), "COMMON");
    EXPECT_EQ(r.gradeOf(34), "COMMON");
    EXPECT_EQ(r.gradeOf(5), "BRONZE");
    // The shipped layout's grade for kind 4 is now a problem.
    doc["pets"][4]["rare"] = "BRONZE";
    const PetCatalogueResult off = parsePetCatalogue(doc.dump(), "pets.json", knownSprite);
    // Exactly one problem: kinds 19 and 34 keep the right grade, and the one wrong entry does not
    // spill over to others.
    EXPECT_EQ(off.problems, std::vector<std::string>{"pets.json: pets[4].rare: kind 4 is COMMON, got \"BRONZE\""});
}

TEST(PetCatalogue, ProblemsNameTheEntryAndTheMember) {
    using Change = std::function<void(nlohmann::json&)>;
    struct Case {
        const char* what;
        Change change;
        // Compared as a whole, so wording, number and order all count.
        std::vector<std::string> problems;
        // How many entries the result still holds. Problems inside entries or in the grade table
        // leave all 46; a list of the wrong length gives none.
        size_t entries;
    };
    // Kind 17 is the second form of kind 2, which is why it is COMMON. In the cases that break the
    // grade table, only the table's own problems are expected: the entries' grades are not
    // reported as well, even where the table no longer covers them. In the gap case the first
    // grade ends at 3, so the next must start at 4.
    const std::vector<Case> cases = {
        {"the valid catalogue", [](nlohmann::json&) {}, {}, 46},
        {"a grade off the layout", [](nlohmann::json& d) { d["pets"][17]["rare"] = "SILVER"; },
         {"pets.json: pets[17].rare: kind 17 is COMMON, got \"SILVER\""}, 46},
        {"a grade that does not exist", [](nlohmann::json& d) { d["pets"][5]["rare"] = "RUBY"; },
         {"pets.json: pets[5].rare: must be one of COMMON, BRONZE, SILVER, GOLDEN, PLATINUM, DIAMOND, got \"RUBY\""}, 46},
        {"kinds out of order", [](nlohmann::json& d) { d["pets"][3]["kind"] = 4; },
         {"pets.json: pets[3].kind: must be its place in the list, 3, got 4"}, 46},
        {"a skill with no sprite", [](nlohmann::json& d) { d["pets"][9]["skill"] = "icon_sword"; },
         {"pets.json: pets[9].skill: no sprite \"icon_sword\""}, 46},
        {"another kind's picture", [](nlohmann::json& d) { d["pets"][2]["petImage"] = "pet_20"; },
         {"pets.json: pets[2].petImage: kind 2 shows pet_2, got \"pet_20\""}, 46},
        {"no pet with a picture", [](nlohmann::json& d) { d["pets"][0]["petImage"] = "pet_1"; },
         {"pets.json: pets[0].petImage: kind 0 is no pet and has no picture"}, 46},
        {"several problems in one entry",
         [](nlohmann::json& d) {
             // Four faults in one entry show that checking goes on after the first. The missing
             // member is reported first, then the bad values, and the unknown member last.
             d["pets"][44]["level"] = 0;
             d["pets"][44]["foodLevel"] = "ten";
             d["pets"][44]["price"] = 5;
             d["pets"][44].erase("petName");
         },
         {"pets.json: pets[44]: missing \"petName\"", "pets.json: pets[44].level: must be a whole number from 1 to 10, got 0",
          "pets.json: pets[44].foodLevel: must be a whole number from 1 to 1000000, got \"ten\"", "pets.json: pets[44].price: unknown member"},
         46},
        {"a kind missing", [](nlohmann::json& d) { d["pets"].erase(45); },
         {"pets.json: pets: needs 46 entries (kind 0 for no pet, then 1 to 45), has 45"}, 0},
        {"no grade table", [](nlohmann::json& d) { d.erase("grades"); }, {"pets.json: missing \"grades\""}, 46},
        {"a gap between grades", [](nlohmann::json& d) { d["grades"][1]["firstForms"] = {5, 6}; },
         {"pets.json: grades[1].firstForms: must be [4, last] in whole kinds, last at least 4"}, 46},
        {"grades out of the egg shop's order", [](nlohmann::json& d) { std::swap(d["grades"][4]["rare"], d["grades"][5]["rare"]); },
         {"pets.json: grades[4].rare: grade 5 is PLATINUM, got \"DIAMOND\"", "pets.json: grades[5].rare: grade 6 is DIAMOND, got \"PLATINUM\""},
         46},
        {"a table that stops short", [](nlohmann::json& d) { d["grades"][5]["firstForms"] = {14, 14}; },
         {"pets.json: grades: needs the 6 grades covering first forms 1 to 15, covers 1 to 14 in 6"}, 46},
        {"a first form past the last", [](nlohmann::json& d) { d["grades"][5]["firstForms"] = {14, 16}; },
         {"pets.json: grades[5].firstForms: must be a list of 2 numbers, each a number from 1 to 15, got [14,16]"}, 46},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, because the change edits the document in place.
        nlohmann::json doc = validCatalogue();
        c.change(doc);
        const PetCatalogueResult r = parsePetCatalogue(doc.dump(), "pets.json", knownSprite);
        EXPECT_EQ(r.problems, c.problems) << c.what;
        EXPECT_EQ(r.entries.size(), c.entries) << c.what;
    }
}

TEST(PetCatalogue, TheShippedCatalogueLoadsCleanAndGrowsWithGradeAndForm) {
    const PetCatalogueResult r = loadPetCatalogue(engine::contentPath("data/pets.json"));
    ASSERT_TRUE(r.problems.empty()) << r.problems.front();
    // Has to stop the test on failure, since the loop below indexes up to entry 45.
    ASSERT_EQ(r.entries.size(), 46u);
    EXPECT_TRUE(r.entries[0].petName.empty());
    for (int kind = 1; kind <= 45; ++kind) {
        const UpgradePet& p = r.entries[static_cast<size_t>(kind)];
        SCOPED_TRACE(p.petName);
        EXPECT_EQ(p.level, 1);
        EXPECT_EQ(p.rare, r.gradeOf(kind));
        // Kinds 31 to 45 are the last form and have nothing to evolve into. Below that, kind 1 is
        // compared with 16 and kind 16 with 31.
        if (kind <= 30) {
            // The evolved form is stronger and dearer to feed than the two it is made of.
            const UpgradePet& next = r.entries[static_cast<size_t>(kind + 15)];
            EXPECT_GT(next.damage, p.damage);
            EXPECT_GT(next.foodLevel, p.foodLevel);
        }
        // True at the last kind of a grade, such as 3, which is compared with 4. Kinds 15 and 30
        // are left out because the next kind starts another form, and 45 because entry 46 does not
        // exist.
        if (kind % 15 != 0 && r.gradeOf(kind + 1) != p.rare) {
            // The first kind of the next grade beats every kind of this one, form for form.
            EXPECT_GT(r.entries[static_cast<size_t>(kind + 1)].damage, p.damage);
            EXPECT_GT(r.entries[static_cast<size_t>(kind + 1)].foodLevel, p.foodLevel);
        }
    }
}

// The skill picture shows what the pet does in a run: the lightning for a pet that rams,
// otherwise the bullet its gun fires.
class PetCatalogueInRun : public RunFixture {};

TEST_F(PetCatalogueInRun, EachSkillPictureShowsWhatThePetTemplateDoes) {
    const PetCatalogueResult r = loadPetCatalogue(engine::contentPath("data/pets.json"));
    ASSERT_EQ(r.entries.size(), 46u);
    launch(1);
    std::map<std::string, engine::GameObject*> templates;
    // Collected by name once, so each kind can be looked up below as "Pet" plus its number. Both
    // the tag and the name prefix must match.
    world->forEachObject([&](engine::GameObject& o) {
        if (o.tag == "Pet" && o.name.rfind("Pet", 0) == 0) templates[o.name] = &o;
    });
    for (int kind = 1; kind <= 45; ++kind) {
        const UpgradePet& p = r.entries[static_cast<size_t>(kind)];
        SCOPED_TRACE(p.petName);
        auto it = templates.find("Pet" + std::to_string(kind));
        // Ends the test when a kind has no object in the run, since the iterator is dereferenced
        // next.
        ASSERT_NE(it, templates.end());
        engine::GameObject& pet = *it->second;
        // A pet with this component rams instead of shooting, so the gun checks below do not apply
        // to it.
        if (pet.getComponent<FollowPath>()) {
            EXPECT_EQ(p.skill, "icon_hyper");
            continue;
        }
        Gun* gun = nullptr;
        // The gun sits on a child, not on the pet itself; the first child that has one wins.
        for (engine::GameObject* child : pet.children())
            if (!gun) gun = child->getComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        ASSERT_FALSE(gun->bullet.empty());
        // Follows the gun's first bullet reference to its object and compares the sprite drawn
        // there with the skill picture. The two checks above make sure there is a gun and a bullet
        // to follow.
        EXPECT_EQ(gun->bullet.front().get()->getComponent<engine::SpriteRenderer>()->sprite, p.skill);
    }
}
