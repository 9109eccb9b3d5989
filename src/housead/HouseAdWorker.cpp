/*
 * Hands a job to a second thread and holds the caller until it has run. Run publishes pointers to
 * the job and to an exception slot on its own stack; Loop picks them up under the mutex, runs the
 * job and clears them, which releases Run. The pointers stay valid because Run does not return
 * before then.
 */
#include "housead/HouseAdWorker.h"

namespace checkers::housead {

HouseAdWorker::HouseAdWorker(bool inlineJobs) {
    if (!inlineJobs)
        thread_ = std::thread([this] { Loop(); });
}

HouseAdWorker::~HouseAdWorker() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void HouseAdWorker::Run(const std::function<void()>& job) {
    if (!thread_.joinable() || std::this_thread::get_id() == thread_.get_id()) {
        job();
        return;
    }
    std::unique_lock lock(mutex_);
    // One caller at a time: the main thread is the only one, but a second would simply queue here.
    finished_.wait(lock, [this] { return job_ == nullptr; });
    std::exception_ptr failure;
    job_ = &job;
    failure_ = &failure;
    wake_.notify_one();
    // Compares with this call's own job, so the wait also ends if another caller has already
    // filled the slot.
    finished_.wait(lock, [&] { return job_ != &job; });
    if (failure)
        std::rethrow_exception(failure);
}

void HouseAdWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return job_ != nullptr || stopping_; });
        // A pending job is served before a stop is obeyed.
        if (job_ == nullptr)
            return;
        const std::function<void()>* job = job_;
        std::exception_ptr* failed = failure_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*job)();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        *failed = failure;
        job_ = nullptr;
        failure_ = nullptr;
        finished_.notify_all();
    }
}

}  // namespace checkers::housead
