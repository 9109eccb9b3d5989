/*
 * Runs the computer's move search behind one set of calls, either inside Take or on a worker
 * thread. In both forms Begin copies the squares into a grid, and Take gives the move together
 * with that grid if reading it wrote no line. In the threaded form all that the worker uses sits
 * in a Job; after the start the main thread touches only its two atomic flags until the worker is
 * joined.
 */
#include "match/MoveChooser.h"

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rules/BoardTemplate.h"

namespace checkers {

namespace {

// Keeps a reading's or a search's lines, to be written on the main thread in their order.
class BufferedRulesLog final : public RulesLog {
  public:
    bool Empty() const { return lines_.empty(); }
    // Any level other than Error goes out as a warning.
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
        // The text is copied because the view may point at characters that are gone by the time
        // WriteTo runs.
        lines_.emplace_back(level, std::string(text));
    }
    std::vector<std::pair<Level, std::string>> lines_;
};

class SynchronousChooser final : public MoveChooser {
  public:
    explicit SynchronousChooser(ChooserParts parts) : parts_(std::move(parts)) {}

    void Begin(const MoveRequest& request) override {
        request_ = request;
        // These lines are only tested for being there and then discarded; Take searches the live
        // squares in that case and the search writes to the real log.
        BufferedRulesLog lines;
        position_ = BoardTemplate::CloneBoard(parts_.tiles, lines);
        if (!lines.Empty())
            position_.reset();
    }
    void Drop() override {
        request_ = {};
        position_.reset();
    }
    bool Ready() const override { return true; }
    ChosenMove Take(RulesLog& log) override {
        const std::uint64_t seed = parts_.seed();
        if (!position_) {
            // The request stays in place after an answer, so another Take without a new Begin
            // searches again with a fresh seed.
            return {parts_.search(request_.side, parts_.tiles, request_.rules, seed, log, request_.chainFrom,
                                  never_, request_.match.get()),
                    std::nullopt};
        }
        const GridTileView view(*position_);
        return {parts_.search(request_.side, view, request_.rules, seed, log, request_.chainFrom, never_,
                              request_.match.get()),
                position_};
    }

  private:
    ChooserParts parts_;
    MoveRequest request_;
    std::optional<BoardGrid> position_;
    // Never raised: the search runs on the calling thread, so nothing could ask it to stop midway.
    const SearchStop never_{false};
};

// One search on a worker.
struct Job {
    MoveRequest request;
    BoardGrid position{};
    bool readCleanly = false;  // reading the squares wrote no line
    std::uint64_t seed = 0;
    MoveSearch search;
    BufferedRulesLog lines;
    Movement move;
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
        // The earlier worker must be joined before worker_ is assigned below, since assigning to a
        // std::thread that is still joinable ends the program.
        Drop();
        auto job = std::make_unique<Job>();
        job->request = request;
        // The copy is made here, on the main thread, so the worker never reads a scene object.
        job->position = BoardTemplate::CloneBoard(parts_.tiles, job->lines);
        job->readCleanly = job->lines.Empty();
        job->seed = parts_.seed();
        // The search is copied into the job so that the worker does not reach into parts_.
        job->search = parts_.search;
        job_ = std::move(job);
        // The worker holds a plain pointer to the job, so job_ may be reset only after a join;
        // Take and Drop both keep that order.
        worker_ = std::thread([job = job_.get()] {
            const GridTileView view(job->position);
            job->move = job->search(job->request.side, view, job->request.rules, job->seed, job->lines,
                                    job->request.chainFrom, job->stop, job->request.match.get());
            // Stored last, with release, so that a Ready that reads true also sees the finished
            // move and lines.
            job->done.store(true, std::memory_order_release);
        });
    }

    // True with no job as well, so a caller polling after Drop does not wait for ever; Take then
    // gives an empty answer.
    bool Ready() const override { return !job_ || job_->done.load(std::memory_order_acquire); }

    ChosenMove Take(RulesLog& log) override {
        if (!job_)
            return {};
        // Take may come before Ready is true; it then blocks here until the search ends.
        if (worker_.joinable())
            worker_.join();
        job_->lines.WriteTo(log);
        ChosenMove chosen{job_->move, std::nullopt};
        if (job_->readCleanly)
            chosen.position = job_->position;
        job_.reset();
        return chosen;
    }

    // An answer nobody waits for any more: the search is told to stop, and ends within a fraction of
    // a millisecond, so waiting for the worker costs no frame.
    void Drop() override {
        if (worker_.joinable()) {
            // Relaxed order is enough because the flag carries no other data; the join does the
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
