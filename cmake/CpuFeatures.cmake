# The search counts pieces all the time. On x86-64 a count is one instruction with POPCNT, which
# every x86-64 processor of the last fifteen years has, but the compiler's baseline leaves it out
# and falls back to shifts and masks. The game is built on the machine it runs on (see the
# README), so the instruction goes in when this machine has it; a cross build never asks. Turn
# CHECKERS_POPCNT off for a build meant to run on other machines. The flag applies to every
# target alike, so each inline function has one body throughout the program.
option(CHECKERS_POPCNT "Use the POPCNT instruction on x86-64 when the build machine has it" ON)

if(CHECKERS_POPCNT AND NOT CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    include(CheckCXXSourceRuns)
    set(CMAKE_REQUIRED_FLAGS -mpopcnt)
    check_cxx_source_runs(
        "int main() { __builtin_cpu_init(); return __builtin_cpu_supports(\"popcnt\") ? 0 : 1; }"
        CHECKERS_MACHINE_HAS_POPCNT)
    unset(CMAKE_REQUIRED_FLAGS)
    if(CHECKERS_MACHINE_HAS_POPCNT)
        add_compile_options(-mpopcnt)
    endif()
endif()
