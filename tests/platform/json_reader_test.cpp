/*
 * Feeds JSON text through the parser and the object reader, then checks both the values that
 * arrive and the exact messages collected about what was wrong. Many tests go through readSquad,
 * which parses a string, reads the members into a Squad and closes each object with finish, the
 * call that reports members nobody asked for. Messages land in a caller-owned list in the order
 * they are found, so the comparisons also fix the order of reads. The remaining tests use JsonFile
 * directly, for text that does not parse, files on disk and the nesting limit.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/json_reader.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A small two-level record, read the way the game's loaders read theirs.
struct Group {
    std::string enemy;
    // Stays 1 when the JSON leaves the count out, as the clean record does.
    int count = 1;
};
// The initialisers double as the defaults: a member that is absent or refused leaves its field at
// the value given here.
struct Squad {
    std::string name;
    float speed = 1;
    bool armed = false;
    std::string formation = "line";
    std::vector<float> angles;
    std::vector<Group> groups;
};

// Appends to problems and returns whatever could be read. Text that does not parse gives a default
// Squad, with no complaint about the required name, because no member is looked at.
Squad readSquad(const std::string& text, std::vector<std::string>& problems) {
    Squad s;
    JsonFile file = JsonFile::fromText(text, "data/squads.json", problems);
    if (!file.ok()) return s;
    JsonObjectReader r(file.root());
    r.nonEmptyText("name", s.name, Need::Required);
    // The lower bound is excluded and the upper one included: 0 is refused, 50 is accepted.
    r.number("speed", s.speed, Range::above(0, 50));
    r.flag("armed", s.armed);
    r.oneOf("formation", s.formation, {"line", "wedge"});
    r.numbers("angles", s.angles, Range::between(-90, 90));
    // Empty when the member is absent or is not a list. Only the second leaves a problem, such as
    // "must be a list, got {}".
    if (auto groups = r.array("groups"))
        groups->forEach([&](const JsonNode& node) {
            JsonObjectReader g(node);
            Group group;
            g.text("enemy", group.enemy, Need::Required);
            g.integer("count", group.count, Range::between(1, 300));
            // False once the group has had a problem, an unknown member included, so a faulty
            // group is dropped whole while the others are still added.
            if (g.finish()) s.groups.push_back(group);
        });
    // Has to follow the reads, since a member counts as unknown when nothing has read it. The
    // result is ignored: the problems list already tells the caller.
    r.finish();
    return s;
}

}  // namespace

TEST(JsonReader, ProblemsNameTheFileAndTheMembersPath) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> problems;
    };
    // Expected lists are complete and in order. In the case with several problems, "colour" comes
    // last although the text has it before "groups", because finish runs after the reads. For [1,
    // 2] the wrong type is the one message; the required name is not reported as well. In the text
    // that is not JSON, nine characters are read and the input ends at column 10.
    const std::vector<Case> cases = {
        {"a clean record", R"({"name": "a", "speed": 2, "_note": "comments start with _", "groups": [{"enemy": "Drone"}]})", {}},
        {"an unknown member", R"({"name": "a", "sped": 2})", {"data/squads.json: sped: unknown member"}},
        {"a wrong type", R"({"name": "a", "armed": 1})", {"data/squads.json: armed: must be true or false, got 1"}},
        {"a number out of range", R"({"name": "a", "speed": 0})", {"data/squads.json: speed: must be a number above 0 and at most 50, got 0"}},
        {"a whole number wanted", R"({"name": "a", "groups": [{"enemy": "D", "count": 1.5}]})",
         {"data/squads.json: groups[0].count: must be a whole number from 1 to 300, got 1.5"}},
        {"a value not in the list", R"({"name": "a", "formation": "circle"})",
         {"data/squads.json: formation: must be one of line, wedge, got \"circle\""}},
        {"a list with a bad element", R"({"name": "a", "angles": [0, 120]})",
         {"data/squads.json: angles: must be a list of numbers, each a number from -90 to 90, got [0,120]"}},
        {"a missing member", R"({"speed": 1})", {"data/squads.json: missing \"name\""}},
        {"nested paths", R"({"name": "a", "groups": [{"enemy": "D"}, {"enemy": 12, "size": 3}]})",
         {"data/squads.json: groups[1].enemy: must be a string, got 12", "data/squads.json: groups[1].size: unknown member"}},
        {"an element that is not an object", R"({"name": "a", "groups": [3]})", {"data/squads.json: groups[0]: must be an object, got 3"}},
        {"several problems, all collected", R"({"name": "", "speed": "fast", "armed": null, "colour": "red", "groups": {}})",
         {"data/squads.json: name: must be a non-empty string, got \"\"", "data/squads.json: speed: must be a number above 0 and at most 50, got \"fast\"",
          "data/squads.json: armed: must be true or false, got null", "data/squads.json: groups: must be a list, got {}",
          "data/squads.json: colour: unknown member"}},
        {"not an object at all", "[1, 2]", {"data/squads.json: must be an object, got [1,2]"}},
        {"not JSON", R"({"name": )", {"data/squads.json: line 1, column 10: not valid JSON (syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, as readSquad only appends.
        std::vector<std::string> problems;
        readSquad(c.text, problems);
        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

TEST(JsonReader, NumbersBeyondTheirRangeOrAnyDoubleAreNamedAsSuch) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> problems;
    };
    // 2147483648 is one more than a 32-bit int holds and 18446744073709551615 is the largest
    // unsigned 64-bit value; both must be echoed digit for digit, not wrapped into the range. A
    // number too big for a double fails the whole parse, so the last case says nothing of its
    // missing name. The column is that of the number's first character: 11 for 1e400, and 16 for
    // the minus sign of -2e999.
    const std::vector<Case> cases = {
        {"huge", R"({"name": "a", "speed": 1e30})", {"data/squads.json: speed: must be a number above 0 and at most 50, got 1e+30"}},
        {"the top of the range", R"({"name": "a", "speed": 50})", {}},
        {"a whole number past int", R"({"name": "a", "groups": [{"enemy": "D", "count": 2147483648}]})",
         {"data/squads.json: groups[0].count: must be a whole number from 1 to 300, got 2147483648"}},
        {"a whole number past 64 bits", R"({"name": "a", "groups": [{"enemy": "D", "count": 18446744073709551615}]})",
         {"data/squads.json: groups[0].count: must be a whole number from 1 to 300, got 18446744073709551615"}},
        {"no range of its own", R"({"name": "a", "groups": [{"enemy": "D", "size": 3}], "angles": [1e7]})",
         {"data/squads.json: angles: must be a list of numbers, each a number from -90 to 90, got [10000000.0]",
          "data/squads.json: groups[0].size: unknown member"}},
        {"beyond any double", "{\"name\": \"a\",\n \"speed\": 1e400}",
         {"data/squads.json: line 2, column 11: the number 1e400 is beyond the range of numbers (about 1.8e308 either side of 0)"}},
        {"beyond any double, below", "{\"angles\": [0, -2e999]}",
         {"data/squads.json: line 1, column 16: the number -2e999 is beyond the range of numbers (about 1.8e308 either side of 0)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        readSquad(c.text, problems);
        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

TEST(JsonReader, TextThatIsNotJsonIsPlacedByLineAndColumn) {
    struct Case {
        std::string text;
        std::string start;
    };
    const std::vector<Case> cases = {
        {"{\"name\": \"a\",\n  \"speed\": 2,,\n}", "data/squads.json: line 2, column 14: not valid JSON (syntax error"},
        {"\n\n\n   [1, 2", "data/squads.json: line 4, column 9: not valid JSON (syntax error"},
        {"", "data/squads.json: line 1, column 1: not valid JSON (syntax error"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(JsonFile::fromText(c.text, "data/squads.json", problems).ok());
        // Stops the test here if the list is empty, since the next lines index its first element.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        // Compares the beginning alone, leaving the parser's detailed wording free.
        EXPECT_EQ(problems[0].substr(0, c.start.size()), c.start) << problems[0];
        // The parser library's own exception tag must not reach the reader of the message.
        EXPECT_EQ(problems[0].find("json.exception"), std::string::npos) << problems[0];
    }
}

TEST(JsonReader, AReadWithAProblemKeepsTheTargetAsItWas) {
    std::vector<std::string> problems;
    // Two values are out of range: -3 is not above 0, and 0 is below the least count of 1. The
    // speed keeps its default of 1.
    const Squad s = readSquad(R"({"name": "a", "speed": -3, "groups": [{"enemy": "D", "count": 0}, {"enemy": "E", "count": 2}]})", problems);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_FLOAT_EQ(s.speed, 1);
    ASSERT_EQ(s.groups.size(), 1u);  // the group with the problem is the one left out
    EXPECT_EQ(s.groups[0].enemy, "E");
}

TEST(JsonReader, LongValuesAreCutShortInProblems) {
    std::vector<std::string> problems;
    // The raw string stops just after the opening quote of the value; the 200 letters, the closing
    // quote and the brace are appended.
    readSquad(R"({"name": "a", "armed": ")" + std::string(200, 'x') + "\"}", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_LT(problems[0].size(), 120u);
    EXPECT_EQ(problems[0].substr(problems[0].size() - 3), "...");
}

TEST(JsonReader, AFileIsNamedAsGivenWhenItIsNotUnderTheContentRoot) {
    testsupport::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // fromPath opens it.
    std::ofstream(dir / "squads.json") << R"({"name": "a", "extra": 1})";
    std::vector<std::string> problems;
    JsonFile file = JsonFile::fromPath(dir / "squads.json", problems);
    ASSERT_TRUE(file.ok());
    JsonObjectReader r(file.root());
    std::string name;
    r.text("name", name);
    EXPECT_FALSE(r.finish());
    EXPECT_EQ(problems, std::vector<std::string>{(dir / "squads.json") + ": extra: unknown member"});
    // A second list keeps the message about the absent file apart from the one above.
    std::vector<std::string> missing;
    EXPECT_FALSE(JsonFile::fromPath(dir / "none.json", missing).ok());
    EXPECT_EQ(missing, std::vector<std::string>{(dir / "none.json") + ": cannot be read"});
}

// A problem found beyond the reads (a name pointing nowhere) still lands on the member's path,
// whether the member is there or missing, and counts against the object.
TEST(JsonReader, AProblemNamedByKeyCarriesTheMembersPath) {
    std::vector<std::string> problems;
    JsonFile file = JsonFile::fromText(R"({"groups": [{"enemy": "D"}]})", "data/squads.json", problems);
    ASSERT_TRUE(file.ok());
    JsonObjectReader top(file.root());
    // The text has no "leader", yet the message carries its path.
    top.problem("leader", "needs a group to lead");
    auto groups = top.array("groups");
    ASSERT_TRUE(groups);
    JsonObjectReader group(groups->child(size_t{0}));
    // Still fine although top has a problem by now: the state belongs to each object reader, while
    // the message list is shared.
    EXPECT_TRUE(group.fine());
    group.problem("enemy", "no enemy named D");
    EXPECT_FALSE(group.fine());
    EXPECT_EQ(problems, (std::vector<std::string>{"data/squads.json: leader: needs a group to lead",
                                                  "data/squads.json: groups[0].enemy: no enemy named D"}));
}

TEST(JsonReader, NestingBeyondTheLimitIsRefusedWithItsPathWhereverItIs) {
    // Builds lists in lists: nested(3) gives [[[]]].
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Builds objects in objects around a 1: objectsIn(2) gives {"k":{"k":1}}.
    auto objectsIn = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += "{\"k\":";
        return text + "1" + std::string(depth, '}');
    };
    struct Case {
        const char* what;
        std::string text;
        std::string problem;  // empty: the file reads
    };
    // Searched for anywhere in the message, because the path before it varies in length.
    const std::string refused = ": nested more than 100 lists and objects deep";
    // The limit is inclusive: 100 levels read, 101 do not. Only the start of each path is
    // compared, as the rest is cut short.
    const std::vector<Case> cases = {
        {"a hundred thousand deep at the top", nested(100000), "data/squads.json: [0][0][0]"},
        {"deep inside a member", R"({"name": "a", "groups": [{"enemy": "x"}, {"enemy": )" + nested(5000) + "}]}",
         "data/squads.json: groups[1].enemy[0][0]"},
        {"objects in objects", objectsIn(50000), "data/squads.json: k.k.k.k"},
        {"one more than the limit", nested(101), "data/squads.json: [0][0]"},
        {"exactly the limit", nested(100), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        const bool ok = JsonFile::fromText(c.text, "data/squads.json", problems).ok();
        if (c.problem.empty()) {
            EXPECT_TRUE(ok);
            // The streamed part is evaluated only on failure, when the list has a first element.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem) << problems[0];
        EXPECT_NE(problems[0].find(refused), std::string::npos) << problems[0];
        EXPECT_LT(problems[0].size(), 200u) << "a long path is cut short";
    }
}
