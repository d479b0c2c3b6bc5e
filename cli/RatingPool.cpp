/*
 * Passes blocks from one calling thread to the workers and back in the order submitted. Each block
 * stays in inOrder_ until it is taken, while waiting_ points at those no worker has picked up.
 * Submit, InFlight and TakeOldest belong on one thread, because InFlight reads inOrder_ without
 * the lock.
 */
#include "cli/RatingPool.h"

#include <utility>

namespace veldra {

RatingPool::RatingPool(std::vector<std::unique_ptr<BlockRater>> raters)
    : raters_(std::move(raters)) {
    threads_.reserve(raters_.size());
    for (const std::unique_ptr<BlockRater>& rater : raters_) {
        threads_.emplace_back([this, &rater = *rater] { Work(rater); });
    }
}

RatingPool::~RatingPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workArrived_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void RatingPool::Submit(std::unique_ptr<RatedBlock> block) {
    {
        const std::lock_guard lock(mutex_);
        inOrder_.push_back({std::move(block), false});
        // The pointer stays good because push_back and pop_front on a deque leave its other
        // elements in place, and TakeOldest pops an entry only once it is rated.
        waiting_.push_back(&inOrder_.back());
    }
    workArrived_.notify_one();
}

bool RatingPool::OldestRated() {
    const std::lock_guard lock(mutex_);
    return !inOrder_.empty() && inOrder_.front().rated;
}

std::unique_ptr<RatedBlock> RatingPool::TakeOldest() {
    std::unique_lock lock(mutex_);
    blockRated_.wait(lock, [this] { return inOrder_.front().rated; });
    std::unique_ptr<RatedBlock> block = std::move(inOrder_.front().block);
    inOrder_.pop_front();
    return block;
}

void RatingPool::Work(BlockRater& rater) {
    for (;;) {
        Entry* entry = nullptr;
        {
            std::unique_lock lock(mutex_);
            workArrived_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) {
                return;
            }
            entry = waiting_.front();
            waiting_.pop_front();
        }
        // Runs without the lock, so that workers can rate at the same time.
        rater.Rate(*entry->block);
        {
            const std::lock_guard lock(mutex_);
            entry->rated = true;
        }
        blockRated_.notify_one();
    }
}

} // namespace veldra
