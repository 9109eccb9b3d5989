/*
 * Checks FileLog against real files in a temporary folder: line format, permissions, the size
 * bound with its one older file, and the fallback to stderr. Each test lets its logs go out of
 * scope before it reads what they wrote.
 */
#include "desktop/FileLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "DesktopTestSupport.h"

namespace checkers {
namespace {

using test::FileNames;
using test::ModeOf;
using test::ReadText;

// getline drops the line breaks, and a final one adds no empty line, so the size of the result
// equals the number of lines logged.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FileLogTest, WritesTimestampedLinesWithTheirLevel) {
    test::TempFolder temp;
    // Neither folder exists yet, so the log has to create both.
    auto folder = temp / "state" / "checkers";
    testing::internal::CaptureStderr();
    {
        FileLog log(folder, /*echo_to_stderr=*/true);
        log.Plain("a plain line");
        log.Warning("a warning");
        log.Error("an error");
    }
    std::string echoed = testing::internal::GetCapturedStderr();
    {
        FileLog log(folder);  // the next run adds to the same file
        log.Plain("next run");
    }

    auto lines = Lines(ReadText(folder / "checkers.log"));
    ASSERT_EQ(lines.size(), 4u);
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    const char* expected[] = {"PLAIN a plain line", "WARNING a warning", "ERROR an error", "PLAIN next run"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        // match_continuous ties the stamp to the start of the line, which makes the suffix exactly
        // the level and the message.
        ASSERT_TRUE(std::regex_search(lines[i], match, stamp, std::regex_constants::match_continuous))
            << lines[i];
        EXPECT_EQ(match.suffix().str(), expected[i]);
    }
    // The second run was not echoed, so only the first three lines are compared, time stamps
    // included.
    EXPECT_EQ(Lines(echoed), std::vector<std::string>(lines.begin(), lines.begin() + 3));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "checkers.log"), 0600u);
}

TEST(FileLogTest, StaysWithinItsBoundAcrossRuns) {
    test::TempFolder temp;
    // A line takes about 67 bytes, so 600 of them come to roughly 40,000, near ten times the
    // bound, and force many rotations.
    constexpr std::uintmax_t kBound = 4096;
    // Counts on across both runs, so a gap where the runs or the files meet shows up in the
    // numbers.
    int written = 0;
    for (int run = 0; run < 2; ++run) {
        FileLog log(temp.path(), false, kBound);
        for (int i = 0; i < 300; ++i) {
            log.Plain("line " + std::to_string(written++) + " with some words to fill it");
        }
    }
    auto current = temp / "checkers.log";
    auto previous = temp / "checkers.log.1";
    EXPECT_LE(std::filesystem::file_size(current), kBound);
    EXPECT_LE(std::filesystem::file_size(previous), kBound);
    auto names = FileNames(temp.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"checkers.log", "checkers.log.1"}));

    // Rotating loses only what is older than the previous file: the two join without a gap.
    auto newer = Lines(ReadText(current));
    auto older = Lines(ReadText(previous));
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    auto number = [](const std::string& line) {
        // " line " is six characters long, so the position is that of the first digit, and stoi
        // stops at the space after the number.
        auto at = line.find(" line ") + 6;
        return std::stoi(line.substr(at));
    };
    EXPECT_EQ(number(newer.back()), written - 1);
    EXPECT_EQ(number(older.back()) + 1, number(newer.front()));
}

TEST(FileLogTest, UnopenableFileSaysSoOnceAndLogsToStderr) {
    test::TempFolder temp;
    // A regular file stands where a parent folder is needed, so the log folder cannot be created.
    test::WriteText(temp / "blocker", "");
    testing::internal::CaptureStderr();
    {
        FileLog log(temp / "blocker" / "checkers");
        log.Warning("first");
        log.Error("second");
    }
    auto lines = Lines(testing::internal::GetCapturedStderr());
    // One notice about the file, then the two messages; a notice repeated for each message would
    // make four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("cannot write the log file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("WARNING first"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("ERROR second"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace checkers
