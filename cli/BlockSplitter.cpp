#include "cli/BlockSplitter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace veldra {

ByteSource ReadBytes(std::span<const char> bytes) {
    return [bytes](char* into, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size());
        if (n > 0) {
            std::memcpy(into, bytes.data(), n);
        }
        bytes = bytes.subspan(n);
        return n;
    };
}

BlockSplitter::BlockSplitter(ByteSource source, std::size_t blockSize,
                             std::function<bool()> inputReady)
    : source_(std::move(source)), inputReady_(std::move(inputReady)),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      longestBlock_(blockSize_ * kLongestBlockInSizes) {}

std::size_t BlockSplitter::LastRecordEnd(const char* from, const char* to) const {
    const char* const text = pending_.data();
    const char* const end = text + pending_.size();
    for (const char* p = to; p != from;) {
        --p;
        if (*p == '\n') {
            return static_cast<std::size_t>(p + 1 - text);
        }
        if (*p == '\r') {
            if (p + 1 < end) {
                return static_cast<std::size_t>(p + (p[1] == '\n' ? 2 : 1) - text);
            }
            if (ended_) {
                return pending_.size();
            }
        }
    }
    return 0;
}

std::size_t BlockSplitter::FindCut() {
    const char* const text = pending_.data();
    const char* const end = text + pending_.size();
    const char* const blockEnd = text + std::min(blockSize_, pending_.size());
    const char* p = text + scanned_;
    std::size_t cut = 0;
    while (p < end) {
        if (insideQuotes_) {
            // Only a quote ends a quoted field ("" is two of them).
            const void* quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
            if (quote == nullptr) {
                p = end;
                break;
            }
            insideQuotes_ = false;
            p = static_cast<const char*>(quote) + 1;
            continue;
        }
        if (p < blockEnd) {
            // Before the block's size only quotes matter.
            const void* quote = std::memchr(p, '"', static_cast<std::size_t>(blockEnd - p));
            const char* const next = quote != nullptr ? static_cast<const char*>(quote) : blockEnd;
            if (inputReady_) {
                lastRecordEnd_ = std::max(lastRecordEnd_, LastRecordEnd(p, next));
            }
            p = next;
            if (quote != nullptr) {
                insideQuotes_ = true;
                ++p;
            }
            continue;
        }
        while (p < end && *p != '"' && *p != '\n' && *p != '\r') {
            ++p;
        }
        if (p == end) {
            break;
        }
        if (*p == '"') {
            insideQuotes_ = true;
            ++p;
            continue;
        }
        if (*p == '\n') {
            cut = static_cast<std::size_t>(p + 1 - text);
            break;
        }
        // A CR ends a record alone or with the LF after it: the block
        // takes both, so the next byte must be known.
        if (p + 1 < end) {
            cut = static_cast<std::size_t>(p + (p[1] == '\n' ? 2 : 1) - text);
            break;
        }
        if (ended_) {
            cut = pending_.size();
            break;
        }
        break; // look at this CR again with more input
    }
    scanned_ = cut != 0 ? cut : static_cast<std::size_t>(p - text);
    return cut;
}

void BlockSplitter::HandOut(TableBytes& block, std::size_t size) {
    // The block keeps pending_'s storage; the bytes after the cut, less
    // than a read, go to the block's old storage.
    block.swap(pending_);
    pending_.assign(block.begin() + static_cast<std::ptrdiff_t>(size), block.end());
    block.resize(size);
    scanned_ -= size;
    lastRecordEnd_ = 0;
    paused_ = false;
}

BlockSplitter::Cut BlockSplitter::Next(TableBytes& block) {
    if (readFailure_) {
        return Cut::Stop;
    }
    cutOnPause_ = false;
    for (;;) {
        if (const std::size_t cut = FindCut(); cut != 0) {
            HandOut(block, cut);
            return Cut::Block;
        }
        if (ended_) {
            if (pending_.empty()) {
                return Cut::End;
            }
            HandOut(block, pending_.size());
            return Cut::Block;
        }
        if (paused_ && lastRecordEnd_ != 0) {
            HandOut(block, lastRecordEnd_);
            cutOnPause_ = true;
            return Cut::Block;
        }
        if (pending_.size() >= longestBlock_) {
            return Cut::Stop;
        }
        // Up to a block's size, then a little at a time to the end of its
        // last record: what is read past the cut is copied to the next block.
        const std::size_t held = pending_.size();
        const std::size_t wanted =
            held + kTopUpSize < blockSize_ ? blockSize_ - held : std::min(kTopUpSize, blockSize_);
        pending_.resize(held + wanted);
        std::size_t got = 0;
        try {
            got = source_(pending_.data() + held, wanted);
        } catch (const InputError&) {
            pending_.resize(held);
            readFailure_ = std::current_exception();
            return Cut::Stop;
        }
        pending_.resize(held + got);
        ended_ = got == 0;
        paused_ = got < wanted && inputReady_ && !inputReady_();
    }
}

ByteSource BlockSplitter::Rest(TableBytes before) {
    struct State {
        TableBytes held;
        std::size_t given = 0;
        ByteSource source;
        std::function<bool()> inputReady;
        std::exception_ptr failure;
        bool ended;
    };
    auto state = std::make_shared<State>();
    state->held = std::move(before);
    state->held.insert(state->held.end(), pending_.begin(), pending_.end());
    state->source = std::move(source_);
    state->inputReady = inputReady_;
    state->failure = readFailure_;
    state->ended = ended_;
    pending_.clear();
    scanned_ = 0;
    // Each read is filled as far as the input at hand goes, so that a
    // reader sees every byte before a read failure before the failure
    // itself, however the input arrived.
    return [state](char* into, std::size_t size) -> std::size_t {
        std::size_t filled = 0;
        if (state->given < state->held.size()) {
            filled = std::min(size, state->held.size() - state->given);
            std::memcpy(into, state->held.data() + state->given, filled);
            state->given += filled;
        }
        while (filled < size && !state->ended && !state->failure &&
               (filled == 0 || !state->inputReady || state->inputReady())) {
            try {
                const std::size_t got = state->source(into + filled, size - filled);
                state->ended = got == 0;
                filled += got;
            } catch (const InputError&) {
                state->failure = std::current_exception();
            }
        }
        if (filled == 0 && state->failure) {
            std::rethrow_exception(state->failure);
        }
        return filled;
    };
}

} // namespace veldra
