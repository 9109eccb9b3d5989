#pragma once

#include <atomic>

namespace checkers {

// Raised by another thread to end a search early. A search that saw it raised gives an answer
// nobody may use: its caller has already given up on it.
using SearchStop = std::atomic<bool>;

}  // namespace checkers
