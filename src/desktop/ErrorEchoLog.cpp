/*
 * Forwards each line to the wrapped log first, then repeats errors on stderr if echoing.
 */
#include "desktop/ErrorEchoLog.h"

#include <iostream>

namespace checkers {

void ErrorEchoLog::DoWrite(LogLevel level, std::string_view text) {
    log_.Write(level, text);
    if (echo_ && level == LogLevel::Error)
        std::cerr << program_ << ": " << text << std::endl;
}

}  // namespace checkers
