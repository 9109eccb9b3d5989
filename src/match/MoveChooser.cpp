/*
 * Runs the computer's move search behind one interface, either inside Take on the caller's thread
 * or on a worker that Begin starts. Both ways end in Search, which reads the match held by the
 * request. For the threaded way a Job holds what the worker reads and writes, and the main thread
 * touches its move and lines only after joining the worker.
 */
#include "match/MoveChooser.h"

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rules/TileGridView.h"

namespace checkers {

namespace {

// Keeps a search's lines, to be written on the main thread in their order.
class BufferedRulesLog final : public RulesLog {
  public:
    void WriteTo(RulesLog& log) const {
        for (const auto& [level, text] : lines_) {
            if (level == Level::Error)
                log.Error(text);
            else
                log.Warning(text);
        }
    }

  private:
    void DoWrite(Level level, std::string_view text) override {
        lines_.emplace_back(level, std::string(text));
    }
    std::vector<std::pair<Level, std::string>> lines_;
};

// The search of request, on its copy of the match.
ChosenMove Search(const MoveSearch& search, const MoveRequest& request, std::uint64_t seed, RulesLog& log,
                  const SearchStop& stop) {
    // The match is not tested here, so a caller must have ruled out a null one first, as both
    // choosers do.
    const Match& match = *request.match;
    const GridTileView view(match.Position());
    return search(match.ToMove(), view, request.rules, seed, log, match.Chain(), stop, &match.History());
}

class SynchronousChooser final : public MoveChooser {
  public:
    explicit SynchronousChooser(ChooserParts parts) : parts_(std::move(parts)) {}

    void Begin(const MoveRequest& request) override { request_ = request; }
    void Drop() override { request_ = {}; }
    bool Ready() const override { return true; }
    ChosenMove Take(RulesLog& log) override {
        // The request stays after an answer, so another Take searches it again with a fresh seed
        // until Drop or Begin replaces it.
        if (!request_.match)
            return {};
        return Search(parts_.search, request_, parts_.seed(), log, never_);
    }

  private:
    ChooserParts parts_;
    MoveRequest request_;
    const SearchStop never_{false};
};

// One search on a worker.
struct Job {
    MoveRequest request;
    std::uint64_t seed = 0;
    MoveSearch search;
    BufferedRulesLog lines;
    ChosenMove move;
    // Raised last, with release order, so a Ready that reads true also sees the finished move and
    // lines.
    std::atomic<bool> done{false};
    SearchStop stop{false};
};

class ThreadedChooser final : public MoveChooser {
  public:
    explicit ThreadedChooser(ChooserParts parts) : parts_(std::move(parts)) {}
    ~ThreadedChooser() override { Drop(); }
    ThreadedChooser(const ThreadedChooser&) = delete;
    ThreadedChooser& operator=(const ThreadedChooser&) = delete;

    void Begin(const MoveRequest& request) override {
        // The old worker must be joined first: it still uses the old job, and assigning to a
        // joinable std::thread ends the program.
        Drop();
        if (!request.match)
            return;
        auto job = std::make_unique<Job>();
        job->request = request;
        job->seed = parts_.seed();
        job->search = parts_.search;
        job_ = std::move(job);
        // The worker borrows a plain pointer while job_ keeps ownership, so the job may be freed
        // only after a join.
        worker_ = std::thread([job = job_.get()] {
            job->move = Search(job->search, job->request, job->seed, job->lines, job->stop);
            job->done.store(true, std::memory_order_release);
        });
    }

    // Without a job there is nothing to wait for, and Take returns an empty move at once.
    bool Ready() const override { return !job_ || job_->done.load(std::memory_order_acquire); }

    ChosenMove Take(RulesLog& log) override {
        if (!job_)
            return {};
        // Called before Ready is true, this waits for the search to finish.
        if (worker_.joinable())
            worker_.join();
        job_->lines.WriteTo(log);
        ChosenMove move = std::move(job_->move);
        job_.reset();
        return move;
    }

    // An answer nobody waits for any more: the search is told to stop, and ends within a fraction of
    // a millisecond, so waiting for the worker costs no frame.
    void Drop() override {
        if (worker_.joinable()) {
            // Relaxed order is enough, as the flag carries no other data and the join does the
            // synchronising.
            job_->stop.store(true, std::memory_order_relaxed);
            worker_.join();
        }
        job_.reset();
    }

  private:
    ChooserParts parts_;
    std::unique_ptr<Job> job_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<MoveChooser> MakeSynchronousChooser(ChooserParts parts) {
    return std::make_unique<SynchronousChooser>(std::move(parts));
}

std::unique_ptr<MoveChooser> MakeThreadedChooser(ChooserParts parts) {
    return std::make_unique<ThreadedChooser>(std::move(parts));
}

}  // namespace checkers
