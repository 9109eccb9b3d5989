// checkers-script: the game's real scenes without a window, driven by commands on stdin, for scenario
// tests and bug reports. See Script::Usage.

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "script/ScriptTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const int status = checkers::RunScriptTool(args, std::cin, std::cout, std::cerr);
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "checkers-script: cannot write the output\n";
            return 1;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "checkers-script: " << e.what() << '\n';
        return 1;
    }
}
