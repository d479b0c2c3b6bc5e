/*
 * Gathers text in a buffer and passes it on in one of three ways: to a file descriptor, to a
 * string, or by handing over the storage it was gathered in. The inline Append and Reserve handle
 * text that fits; MakeRoom and AppendLong take over when it does not. `used_` counts the bytes
 * gathered, whatever the size of the storage.
 */
#include "table/BufferedOutput.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace veldra {

namespace {

void WriteAll(int fd, const char* data, std::size_t size, const std::string& name) {
    while (size > 0) {
        // A write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with
        // the other 6. An interrupted call is simply repeated.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw OutputError("cannot write " + name + ": " + std::strerror(errno));
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

} // namespace

// At least one byte, so that a single character always fits after a flush.
BufferedOutput::BufferedOutput(int fd, std::string name, std::size_t capacity)
    : fd_(fd), name_(std::move(name)), buffer_(std::max<std::size_t>(capacity, 1)),
      data_(buffer_.data()), capacity_(buffer_.size()) {}

BufferedOutput::BufferedOutput(std::string& memory, std::size_t capacity)
    : memory_(&memory), buffer_(std::max<std::size_t>(capacity, 1)), data_(buffer_.data()),
      capacity_(buffer_.size()) {}

BufferedOutput::BufferedOutput(TableBytes& whole, std::size_t initialCapacity)
    : whole_(&whole), initialCapacity_(std::max<std::size_t>(initialCapacity, 1)) {
    // Resized up front because bytes are written straight through data_; the size is room, not
    // text.
    whole_->resize(std::max(whole_->capacity(), initialCapacity_));
    UseWhole();
}

void BufferedOutput::UseWhole() {
    data_ = whole_->data();
    capacity_ = whole_->size();
}

void BufferedOutput::MakeRoom(std::size_t size) {
    if (whole_ == nullptr) {
        return Flush();
    }
    // Doubling: a block's text is grown a few times at most, and its
    // storage serves block after block.
    whole_->resize(std::max(used_ + size, 2 * capacity_));
    // Growing may move the storage, so the pointer and capacity are taken again. With 900 of 1000
    // bytes used and 300 more wanted, the room becomes 2000.
    UseWhole();
}

void BufferedOutput::TakeWhole(TableBytes& into) {
    // Cut to the text itself before the swap, or the receiver would get the unused room as well.
    whole_->resize(used_);
    whole_->swap(into);
    used_ = 0;
    // Storage that has not served yet starts at the initial size, so that
    // it grows once or twice rather than from nothing.
    whole_->resize(std::max(whole_->capacity(), initialCapacity_));
    UseWhole();
}

void BufferedOutput::Put(const char* data, std::size_t size) {
    if (memory_ != nullptr) {
        memory_->append(data, size);
    } else {
        WriteAll(fd_, data, size, name_);
    }
}

void BufferedOutput::Flush() {
    if (whole_ != nullptr) {
        return;
    }
    Put(data_, used_);
    used_ = 0;
}

void BufferedOutput::AppendLong(std::string_view text) {
    if (whole_ != nullptr) {
        MakeRoom(text.size());
        std::memcpy(data_ + used_, text.data(), text.size());
        used_ += text.size();
        return;
    }
    // What was gathered goes out first, to keep the order. With a capacity of 8, a text of 6 bytes
    // is then buffered, while one of 8 or more goes out directly.
    Flush();
    if (text.size() >= capacity_) {
        Put(text.data(), text.size());
        return;
    }
    std::memcpy(data_, text.data(), text.size());
    used_ = text.size();
}

} // namespace veldra
