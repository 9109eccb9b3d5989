// checkers-script: the game's real scenes without a window, driven by commands on stdin, for scenario
// tests and bug reports. See Script::Usage.

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "desktop/FilePreferenceStore.h"
#include "script/ScriptTool.h"

namespace {

long killAtWrite = 0;

// CHECKERS_KILL_AT_WRITE=N: the driver kills itself just before the Nth step by which the preference
// store changes the disk (a write into a file or a rename), as a phone may end the game at any moment;
// crash tests walk N from 1 up.
void KillAtWriteStep(long step) {
    if (step == killAtWrite)
        raise(SIGKILL);
}

void ReadKillPoint() {
    const char* text = std::getenv("CHECKERS_KILL_AT_WRITE");
    if (text == nullptr)
        return;
    killAtWrite = std::strtol(text, nullptr, 10);
    if (killAtWrite > 0)
        checkers::FilePreferenceStore::SetWriteStepHook(KillAtWriteStep);
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    ReadKillPoint();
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
