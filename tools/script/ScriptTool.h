#pragma once

// checkers-script's command line: options, usage, plain runs and scenario checks.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptRun.h"

namespace checkers {

struct ScriptCommandLine {
    ScriptOptions options;
    std::vector<std::filesystem::path> checks;  // scenario files to check
    bool help = false;
};

// Reads the options in `args`; gives the reason when they are wrong, else "". With `inScenarioFile`
// the options come from a scenario file's "#!" lines, which may not set what only a whole run may
// (--prefs, --check, --help).
std::string ParseScriptArguments(const std::vector<std::string_view>& args, ScriptCommandLine& line,
                                 bool inScenarioFile = false);

// Runs a scenario file (see Script::Usage) and writes each command whose output differs, with what
// was expected and what came; true when all matched.
bool CheckScenario(const std::filesystem::path& file, const ScriptOptions& options, std::ostream& report);

// The whole program: exit status 0, or 1 for a failed check, 2 for a wrong command line.
int RunScriptTool(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace checkers
