// checkers-analyze: the rules engine on a position given on the command line, for developers and
// testers. See RunAnalyze for what it answers.

#include <iostream>
#include <string_view>
#include <vector>

#include "analyze/Analyze.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return checkers::RunAnalyze(args, std::cin, std::cout, std::cerr);
}
