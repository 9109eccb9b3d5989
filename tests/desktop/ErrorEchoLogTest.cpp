/*
 * Checks that ErrorEchoLog hands messages of each level to the log behind it and, with echo on,
 * also prints the errors to stderr after the program name. WriteEachLevel sends one line of each
 * level through it and returns both outputs for comparison.
 */
#include "desktop/ErrorEchoLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fakes.h"

namespace checkers {
namespace {

// What reaches the log behind, and what reaches the terminal.
struct Written {
    std::vector<LogLine> logged;
    std::string terminal;
};

Written WriteEachLevel(bool echo) {
    FakeLog behind;
    ErrorEchoLog log(behind, "checkers", echo);
    // The capture must begin before the first message; GetCapturedStderr in the return statement
    // ends it and gives back the text.
    testing::internal::CaptureStderr();
    log.Plain("Game started");
    log.Warning("a warning");
    log.Error("Cannot read the preference file x (Is a directory); starting with empty preferences");
    return {behind.lines, testing::internal::GetCapturedStderr()};
}

TEST(ErrorEchoLogTest, PassesEveryLineOnAndShowsOnlyTheErrorsOnTheTerminal) {
    const std::vector<LogLine> all = {
        {LogLevel::Plain, "Game started"},
        {LogLevel::Warning, "a warning"},
        {LogLevel::Error,
         "Cannot read the preference file x (Is a directory); starting with empty preferences"},
    };
    const Written echoed = WriteEachLevel(true);
    EXPECT_EQ(echoed.logged, all);
    EXPECT_EQ(
        echoed.terminal,
        "checkers: Cannot read the preference file x (Is a directory); starting with empty preferences\n");

    const Written quiet = WriteEachLevel(false);
    EXPECT_EQ(quiet.logged, all);
    EXPECT_EQ(quiet.terminal, "");
}

}  // namespace
}  // namespace checkers
