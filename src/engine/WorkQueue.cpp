#include "engine/WorkQueue.h"

#include <utility>

namespace checkers {

void WorkQueue::Post(std::function<void()> work) {
    if (!work)
        return;
    std::lock_guard lock(mutex_);
    if (closed_)
        return;
    work_.push_back(std::move(work));
}

std::vector<std::function<void()>> WorkQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(work_, {});
}

bool WorkQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return work_.empty();
}

void WorkQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(work_);
    }
    // `dropped` dies here, outside the lock, in case a work item's captures post from their destructors.
}

}  // namespace checkers
