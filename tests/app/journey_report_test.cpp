// The economy report's rows and plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>

#include "app/economy_report.h"
#include "app/options.h"
#include "support/temp_dir.h"

namespace {

// Counts the commas outside quotes and adds one, so an empty line still counts as one field. A
// doubled quote inside a quoted field flips the flag twice and leaves it as it was. The header and
// the rows go through the same count, so the two can be compared.
int fieldsOf(const std::string& line) {
    int fields = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++fields;
    }
    return fields;
}

// The tests below share this row. One compares its printed form with a literal line, so a value
// changed here must be changed there too. The two times carry a second decimal to show the
// rounding: 3723.31 prints as 3723.3 and 95.04 as 95.0.
app::ReportRow sampleRow() {
    app::ReportRow r;
    r.run = 4;
    r.playedSeconds = 3723.31;
    r.levelReached = 3;
    r.kills = 88;
    r.earned = {1200, 40, 2};
    r.spent = {900, 0, 0};
    r.balance = {1000, 40, 52};
    r.pets = 2;
    r.bestForm = 1;
    r.bestPetLevel = 5;
    r.hero = 2;
    r.heroGunLevel = 3;
    r.gunLevels = "1:7 2:3";  // a space and a colon inside one quoted field
    r.rewardsClaimed = 1;
    r.heroFire = 1083;
    r.botSkill = "novice";
    r.runSeconds = 95.04;
    r.coinsFromVideos = 300;
    return r;
}

TEST(JourneyReport, LinesHaveOneFieldPerHeaderColumnAndKeepTheirOrder) {
    const std::string line = app::reportLine(sampleRow());
    EXPECT_EQ(fieldsOf(line), fieldsOf(app::reportHeader()));
    // Equal field counts would not notice two swapped columns; the literal line does. Each of the
    // three amounts takes three columns, coins, food and diamonds, in the order earned, spent,
    // balance.
    EXPECT_EQ(line, "4,3723.3,3,88,1200,40,2,900,0,0,1000,40,52,2,1,5,2,3,\"1:7 2:3\",1,1083,novice,95.0,300");
}

TEST(JourneyReport, CsvHasTheHeaderAndARowPerRun) {
    testsupport::TempDir dir("skyguard-report");
    const std::string path = (dir.path() / "r.csv").string();
    std::string error;
    ASSERT_TRUE(app::writeReportCsv(path, {sampleRow(), sampleRow()}, &error)) << error;
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, app::reportHeader());
    int lines = 0;
    // The header has already been read from the stream, so only the data rows are counted.
    for (std::string l; std::getline(in, l);) ++lines;
    EXPECT_EQ(lines, 2);
    // The folder "no" was never created inside the temporary one, so the file cannot be opened.
    // The call has to return false and fill in the error.
    EXPECT_FALSE(app::writeReportCsv((dir.path() / "no" / "r.csv").string(), {}, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// The plot's marks: each at the first row that shows it, those never reached left out.
TEST(JourneyReport, MilestonesAreTheFirstRowsThatReachThem) {
    struct Step {
        const char* gunLevels;
        int bestForm;
    };
    // Row i is played at 100 * i seconds. Hero 2 first appears at 100, its gun is above 0 at 200,
    // and the second form comes at 300. The last row shows all three again at 400 and must add no
    // mark.
    const Step steps[] = {{"1:0", 1}, {"1:0 2:0", 1}, {"1:0 2:10", 1}, {"1:1 2:10", 2}, {"1:2 2:10", 2}};
    std::vector<app::ReportRow> rows;
    for (const Step& st : steps) {
        app::ReportRow r = sampleRow();
        r.playedSeconds = 100.0 * static_cast<double>(rows.size());
        r.gunLevels = st.gunLevels;
        r.bestForm = st.bestForm;
        rows.push_back(r);
    }
    const auto marks = app::milestonesOf(rows);
    // An assertion that ends the test, because the lines below index three marks. They come in a
    // fixed order rather than by time: the gun upgrade at 200 stands before the second hero at
    // 100.
    ASSERT_EQ(marks.size(), 3u) << "no final-form pet was reached";
    EXPECT_STREQ(marks[0].name, "first gun upgrade");
    EXPECT_EQ(marks[0].seconds, 200) << "hero 2's gun at 10 counts, the first hero's 0 does not";
    EXPECT_STREQ(marks[1].name, "second hero");
    EXPECT_EQ(marks[1].seconds, 100);
    EXPECT_STREQ(marks[2].name, "second-form pet");
    EXPECT_EQ(marks[2].seconds, 300);
    EXPECT_TRUE(app::milestonesOf({}).empty());
}

TEST(JourneyReport, PlotIsAPngEvenForNoRowsOrOneRow) {
    testsupport::TempDir dir("skyguard-plot");
    for (size_t n : {0u, 1u, 30u}) {
        std::vector<app::ReportRow> rows;
        for (size_t i = 0; i < n; ++i) {
            app::ReportRow r = sampleRow();
            r.playedSeconds = 600.0 * static_cast<double>(i);  // the first at 0 s: no division by zero
            r.balance[app::kCoins] = static_cast<int64_t>(i * 100);
            rows.push_back(r);
        }
        const auto path = dir.path() / ("plot" + std::to_string(n) + ".png");
        std::string error;
        ASSERT_TRUE(app::writeReportPlot(path.string(), rows, &error)) << error;
        std::ifstream in(path, std::ios::binary);
        // Zero-filled, so a file shorter than the signature fails the comparison instead of
        // exposing leftover memory. The letters PNG follow one non-text byte, hence the offset of
        // 1.
        char magic[8] = {};
        in.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << n;
    }
}

}  // namespace

namespace {

// Returns what the parser returns: no value when the options are accepted, otherwise the exit
// code. The arguments are taken by value because argv needs writable characters. The program name
// goes in first, since an insertion after the pointers are collected could leave them dangling.
// Both captures are ended before returning, so the next call can start its own.
std::optional<int> parseArgs(std::vector<std::string> args, app::Options& o) {
    args.insert(args.begin(), "skyguard");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto r = app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return r;
}

TEST(JourneyReport, OptionsNeedTheAutopilotAPngAndAFolder) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--headless", "--autopilot", "--report", "r.csv", "--report-plot", "r.png"}, true},
        {{"--headless", "--report", "r.csv"}, false},                       // nobody plays the journey
        {{"--headless", "--autopilot", "--report-plot", "r.csv"}, false},   // not a PNG
        {{"--headless", "--autopilot", "--report", "/no/such/folder/r.csv"}, false},
    };
    for (const Case& c : cases) {
        app::Options o;
        const auto code = parseArgs(c.args, o);
        EXPECT_EQ(!code.has_value(), c.ok) << c.args.back();
        if (c.ok) {
            EXPECT_EQ(o.reportPath, "r.csv");
            EXPECT_EQ(o.reportPlotPath, "r.png");
        } else if (code) {
            EXPECT_EQ(*code, 2) << c.args.back();
        }
    }
}

TEST(JourneyReport, TheBotSkillIsOneOfThreeModelsAndNeedsTheAutopilot) {
    struct Case {
        std::vector<std::string> args;
        const char* skill;  // nullptr: refused
    };
    // The first case names no skill and so pins the default, "casual". The last one gives a valid
    // skill and is refused only for lack of the autopilot.
    const Case cases[] = {
        {{"--headless", "--autopilot"}, "casual"},
        {{"--headless", "--autopilot", "--bot-skill", "novice"}, "novice"},
        {{"--headless", "--autopilot", "--bot-skill", "expert"}, "expert"},
        {{"--headless", "--autopilot", "--bot-skill", "pro"}, nullptr},
        {{"--headless", "--bot-skill", "novice"}, nullptr},  // nobody flies
    };
    for (const Case& c : cases) {
        app::Options o;
        const auto code = parseArgs(c.args, o);
        EXPECT_EQ(!code.has_value(), c.skill != nullptr) << c.args.back();
        if (c.skill) {
            EXPECT_EQ(o.botSkill, c.skill);
        } else if (code) {
            EXPECT_EQ(*code, 2) << c.args.back();
        }
    }
}

}  // namespace
