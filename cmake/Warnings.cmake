# One place for the compiler flags every target of the game shares.
option(CHECKERS_WERROR "Treat compiler warnings as errors" OFF)
option(CHECKERS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(checkers_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough -Wnull-dereference)
    if(CHECKERS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(CHECKERS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
                        -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

option(CHECKERS_FUZZ "Build the parser fuzzers (clang's libFuzzer)" OFF)
if(CHECKERS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
