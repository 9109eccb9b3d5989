/*
 * Hands a move search to the page as text and takes the answer back as text. Begin copies the
 * match into a job and posts it, Ready is polled, and Take consumes the answer once, replays its
 * log lines and returns the move. The job is kept after posting, because Take needs the same
 * position, seed and history to search by itself when no answer comes.
 */
#include "web/SearchWorkerChooser.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frontend/SearchMessage.h"
#include "rules/TileGridView.h"
#include "web/BrowserCalls.h"

namespace checkers {
namespace {

void WriteLines(const std::vector<std::pair<RulesLog::Level, std::string>>& lines, RulesLog& log) {
    for (const auto& [level, text] : lines) {
        if (level == RulesLog::Level::Error)
            log.Error(text);
        else
            log.Warning(text);
    }
}

class WorkerChooser final : public MoveChooser {
  public:
    explicit WorkerChooser(ChooserParts parts) : parts_(std::move(parts)) {}
    ~WorkerChooser() override { Drop(); }
    WorkerChooser(const WorkerChooser&) = delete;
    WorkerChooser& operator=(const WorkerChooser&) = delete;

    void Begin(const MoveRequest& request) override {
        // An earlier request is given up first, so id_ can name the one job still wanted.
        Drop();
        if (!request.match)
            return;
        const Match& match = *request.match;
        job_.side = match.ToMove();
        job_.rules = request.rules;
        job_.chainFrom = match.Chain();
        job_.position = match.Position();
        job_.seed = parts_.seed();
        job_.match = match.History();
        pending_ = true;
        id_ = checkers_js_search_post(EncodeSearchJob(job_).c_str());
    }

    // With id 0 a pending request counts as ready at once, since Take then does the whole search
    // itself.
    bool Ready() const override { return !pending_ || id_ == 0 || checkers_js_search_ready(id_) != 0; }

    ChosenMove Take(RulesLog& log) override {
        if (!pending_)
            return {};
        pending_ = false;
        std::optional<SearchAnswer> answer;
        if (id_ != 0) {
            if (char* text = checkers_js_search_take(id_)) {
                answer = DecodeSearchAnswer(text);
                std::free(text);
            }
            // Cleared so that a later Drop does not cancel a job whose answer was already taken.
            id_ = 0;
        }
        if (!answer) {
            // No worker answered (none could start, or it failed): the search runs here and now.
            const GridTileView view(job_.position);
            // Nothing stops the inline search: the flag stays false and Take returns only when the
            // search ends.
            const SearchStop never{false};
            return parts_.search(job_.side, view, job_.rules, job_.seed, log, job_.chainFrom, never,
                                 job_.match ? &*job_.match : nullptr);
        }
        WriteLines(answer->lines, log);
        return {answer->move, answer->route};
    }

    void Drop() override {
        if (id_ != 0)
            checkers_js_search_cancel(id_);
        id_ = 0;
        pending_ = false;
    }

  private:
    ChooserParts parts_;
    SearchJob job_;
    bool pending_ = false;
    int id_ = 0;  // the page's number of the worker's job; 0 for none, or no worker
};

}  // namespace

std::unique_ptr<MoveChooser> MakeWorkerChooser(ChooserParts parts) {
    return std::make_unique<WorkerChooser>(std::move(parts));
}

}  // namespace checkers
