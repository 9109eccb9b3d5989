// The search worker's program: a copy of the rules engine of its own, in the page's Web Worker. It is
// handed a search as a text (frontend's SearchMessage), runs it and hands the answer back as a text.

#include <emscripten.h>

#include <string>

#include "frontend/SearchMessage.h"

extern "C" {

// The answer to one job, or an empty text for a job that is not one; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* checkers_search(const char* job) {
    static std::string answer;
    const std::optional<checkers::SearchJob> decoded = checkers::DecodeSearchJob(job);
    answer = decoded ? checkers::EncodeSearchAnswer(checkers::RunSearchJob(*decoded)) : std::string();
    return answer.c_str();
}

}  // extern "C"
