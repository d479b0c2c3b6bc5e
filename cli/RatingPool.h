#pragma once

#include "cli/BlockRater.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace veldra {

// Threads that rate blocks, each with a BlockRater of its own, and hand
// them back in the order they were given, whichever finishes first.
class RatingPool {
public:
    // One thread for each rater.
    explicit RatingPool(std::vector<std::unique_ptr<BlockRater>> raters);
    // Waits for the blocks being rated, drops the others, and ends the threads.
    ~RatingPool();
    RatingPool(const RatingPool&) = delete;
    RatingPool& operator=(const RatingPool&) = delete;

    void Submit(std::unique_ptr<RatedBlock> block);
    // The blocks submitted and not yet taken back.
    std::size_t InFlight() const { return inOrder_.size(); }
    // Whether the oldest block submitted is rated, so that TakeOldest would
    // not wait.
    bool OldestRated();
    // Waits until the oldest block submitted is rated and hands it back.
    // There must be one (InFlight() > 0).
    std::unique_ptr<RatedBlock> TakeOldest();

private:
    struct Entry {
        std::unique_ptr<RatedBlock> block;
        bool rated = false;
    };
    void Work(BlockRater& rater);

    std::vector<std::unique_ptr<BlockRater>> raters_;
    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::condition_variable blockRated_;
    // Every block in flight, oldest first; entries keep their addresses.
    std::deque<Entry> inOrder_;
    std::deque<Entry*> waiting_; // not yet taken by a thread
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace veldra
