/*
 * Turns a command line into either one script run over the input stream or a series of scenario
 * checks, and the result into an exit status. A scenario is read whole into steps, each a command
 * with its expected output, before a Script is built, so a malformed file runs nothing. The steps
 * then run in order on that one Script, and each one's captured output is compared with what was
 * expected. The same option parser serves the command line and the option lines inside scenarios.
 */
#include "script/ScriptTool.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "script/Script.h"

namespace checkers {
namespace {

constexpr std::string_view kExpectPrefix = "#>";
constexpr std::string_view kOptionPrefix = "#!";

// The carriage return counts as blank, so an empty line in a file with CRLF endings is not taken
// for a command.
bool IsCommand(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first != std::string_view::npos && line[first] != '#';
}

// A final newline adds no empty line: "a\nb\n" gives two lines and "" gives none, which equals the
// empty expectation of a command that should print nothing.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text after "#>" (one blank after it is the separator, not part of the line).
std::string ExpectedLine(std::string_view line) {
    // The caller has already checked the prefix. "#>  x" gives " x", keeping the second blank, and
    // a bare "#>" expects one empty line.
    std::string_view rest = line.substr(kExpectPrefix.size());
    if (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    // Scenarios are read in binary mode, so a CRLF file still has its carriage returns here.
    while (!rest.empty() && rest.back() == '\r')
        rest.remove_suffix(1);
    return std::string(rest);
}

struct Step {
    int lineNumber;
    std::string command;
    std::vector<std::string> expected;
};

// "..." as the last expected line stands for any further lines (output the game does not fix, such as
// the computer's choice among equal moves).
constexpr std::string_view kAnyMore = "...";

bool Matches(const std::vector<std::string>& expected, const std::vector<std::string>& got) {
    if (!expected.empty() && expected.back() == kAnyMore) {
        // With "a" and "..." expected, fixed is 1: "a" alone or "a", "b" match, no output does
        // not. The size test must come first, or std::equal could read past the end of got. A
        // "..." before the last place is compared literally.
        const std::size_t fixed = expected.size() - 1;
        return got.size() >= fixed && std::equal(expected.begin(), expected.begin() + fixed, got.begin());
    }
    return expected == got;
}

void WriteLines(std::ostream& report, std::string_view title, const std::vector<std::string>& lines) {
    report << "  " << title << (lines.empty() ? " nothing\n" : "\n");
    for (const std::string& l : lines)
        report << "    " << l << '\n';
}

// As the game itself: a second copy on the same preferences ends at once with this status.
constexpr int kAlreadyRunning = 3;

std::string InUseText(const Script& script) {
    return "the game is already running (another copy holds " + script.prefsFile().string() + ")";
}

}  // namespace

// Options are stored as they are read, so after an error `line` may be partly changed. A repeated
// option replaces the earlier value, while --check adds to the list.
std::string ParseScriptArguments(const std::vector<std::string_view>& args, ScriptCommandLine& line,
                                 bool inScenarioFile) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" && !inScenarioFile) {
            line.help = true;
        } else if (arg == "--prefs" && !inScenarioFile) {
            if (!hasValue)
                return "--prefs needs a file";
            line.options.prefsFile = std::string(args[++i]);
        } else if (arg == "--lang") {
            if (!hasValue)
                return "--lang needs a language code";
            line.options.language = std::string(args[++i]);
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            const std::string_view value = hasValue ? args[++i] : std::string_view();
            // The whole word must be used up: "12x" stops early, "-1" does not parse as unsigned,
            // and 2^64 is out of range.
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (value.empty() || ec != std::errc() || ptr != value.data() + value.size())
                return "--seed needs a whole number from 0 to 2^64 - 1";
            line.options.seed = seed;
        } else if (arg == "--ad-load") {
            double seconds = 0.0;
            // The hasValue test comes first so that args is never indexed past its end.
            if (!hasValue || !ParseSeconds(args[++i], seconds))
                return "--ad-load needs seconds from 0 to " +
                       std::to_string(static_cast<long long>(kMaxWaitSeconds));
            line.options.adLoadSeconds = seconds;
        } else if (arg == "--ad-fail") {
            line.options.adFail = true;
        } else if (arg == "--log") {
            line.options.echoLog = true;
        } else if (arg == "--check" && !inScenarioFile) {
            const std::size_t before = line.checks.size();
            // Takes words up to the next one starting with "--": in `--check a b --log`, a and b
            // are files and --log is read as an option.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                line.checks.emplace_back(std::string(args[++i]));
            if (line.checks.size() == before)
                return "--check needs at least one scenario file";
        } else {
            return "unknown option " + std::string(arg.substr(0, 60));
        }
    }
    return "";
}

bool CheckScenario(const std::filesystem::path& file, const ScriptOptions& options, std::ostream& report) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report << file.string() << ": cannot read the scenario\n";
        return false;
    }
    // A copy of the caller's options, so a scenario's own "#!" lines override them for this file
    // without leaking into the next.
    ScriptCommandLine line{options, {}, false};
    std::vector<Step> steps;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        const std::string_view view(text);
        // Both prefixes must be tested before IsCommand, which would pass over them as comments.
        // They count only at the very start of a line; an indented "#>" is an ordinary comment.
        if (view.starts_with(kExpectPrefix)) {
            if (steps.empty()) {
                report << file.string() << ":" << number << ": an expected line before any command\n";
                return false;
            }
            steps.back().expected.push_back(ExpectedLine(view));
        } else if (view.starts_with(kOptionPrefix)) {
            // The Script takes its options once, when built, so an option placed between commands
            // could not apply from that point on.
            const std::string error =
                !steps.empty() ? "options after the first command"
                               : ParseScriptArguments(Words(view.substr(kOptionPrefix.size())), line, true);
            if (!error.empty()) {
                report << file.string() << ":" << number << ": " << error << '\n';
                return false;
            }
        } else if (IsCommand(view)) {
            steps.push_back({number, text, {}});
        }
    }

    bool allMatch = true;
    Script script(line.options);
    if (script.PreferencesInUse()) {
        report << file.string() << ": " << InUseText(script) << '\n';
        return false;
    }
    // A mismatch does not end the loop: later steps still run on the same state and are reported
    // too.
    for (const Step& step : steps) {
        std::ostringstream out;
        script.Execute(step.command, out);
        const std::vector<std::string> got = SplitLines(out.str());
        if (!Matches(step.expected, got)) {
            allMatch = false;
            report << file.string() << ":" << step.lineNumber << ": " << step.command << '\n';
            WriteLines(report, "expected", step.expected);
            WriteLines(report, "got", got);
        }
    }
    script.Finish();
    return allMatch;
}

int RunScriptTool(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    ScriptCommandLine line;
    if (const std::string error = ParseScriptArguments(args, line); !error.empty()) {
        err << "checkers-script: " << error << "\n\n" << Script::Usage();
        return 2;
    }
    if (line.help) {
        out << Script::Usage();
        return 0;
    }
    // Here a preference file in use counts as a failed check, status 1, not the separate status of
    // a plain run.
    if (!line.checks.empty()) {
        bool allMatch = true;
        // The call stands left of &&, so every file is checked even after one has failed.
        for (const std::filesystem::path& file : line.checks)
            allMatch = CheckScenario(file, line.options, out) && allMatch;
        return allMatch ? 0 : 1;
    }
    Script script(line.options);
    // Asked before any input is read, so a refused run executes no commands.
    if (script.PreferencesInUse()) {
        err << "checkers-script: " << InUseText(script) << '\n';
        return kAlreadyRunning;
    }
    script.Run(in, out);
    return 0;
}

}  // namespace checkers
