#pragma once

// The computer's search in the page's Web Worker, which runs a copy of the rules engine of its own:
// the page goes on drawing and taking taps while the computer thinks, as the window does with its
// worker thread. Dropping the request (undo, leaving the match) ends the worker's search at once.
// Where no worker can start, the page says so once and the search runs inline, in Take.

#include <memory>

#include "match/MoveChooser.h"

namespace checkers {

std::unique_ptr<MoveChooser> MakeWorkerChooser(ChooserParts parts);

}  // namespace checkers
