#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace checkers::housead {

// The network's own thread, where loads are served and rewards announced, as a real ad network does
// on its callback thread. The main thread hands it one job at a time and waits until the job has run:
// whatever the job posts to the engine is then queued before the main thread's step goes on, so a
// scripted run sees every completion at the same step each time.
//
// A page in a web browser has one thread: there the worker is inline, and a job runs on the caller's
// thread within Run, with the same order of events as seen from the main thread.
class HouseAdWorker {
  public:
    explicit HouseAdWorker(bool inlineJobs = false);
    ~HouseAdWorker();
    HouseAdWorker(const HouseAdWorker&) = delete;
    HouseAdWorker& operator=(const HouseAdWorker&) = delete;

    // Runs `job` on the worker thread and returns when it is done; an exception it throws comes out
    // here. Called on the worker thread itself (a job that needs another), or inline, the job runs at
    // once.
    void Run(const std::function<void()>& job);

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr* failure_ = nullptr;  // where the running job's exception goes
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is in place; none when inline
};

}  // namespace checkers::housead
