#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace checkers {

// The analysis tool without its process: args are the words after the program name; in stands for
// standard input (a game file named "-"). Results go to out, the engine's diagnostic lines and the one line
// about bad input to err. Returns the exit code: 0 done (--help writes the usage to out); 1 when the answer
// could not be written to out; 2 for bad input, or no arguments at all, which writes the usage to err (either
// way nothing is written to out).
int RunAnalyze(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace checkers
