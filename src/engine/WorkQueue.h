#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace checkers {

// Work handed to the main thread from any other thread (an SDK's callback thread, say). The engine runs
// it at its next fixed step. A thread that may outlive the engine keeps a shared_ptr to the queue: once
// the engine is gone, posting does nothing.
class WorkQueue {
  public:
    void Post(std::function<void()> work);

  private:
    friend class Engine;
    std::vector<std::function<void()>> TakeAll();
    bool Empty() const;
    void Close();

    mutable std::mutex mutex_;
    bool closed_ = false;
    std::vector<std::function<void()>> work_;
};

}  // namespace checkers
