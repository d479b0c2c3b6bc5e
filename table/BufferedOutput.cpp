#include "table/BufferedOutput.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace veldra {

namespace {

void WriteAll(int fd, const char* data, std::size_t size, const std::string& name) {
    while (size > 0) {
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

BufferedOutput::BufferedOutput(int fd, std::string name, std::size_t capacity)
    : fd_(fd), name_(std::move(name)), buffer_(std::max<std::size_t>(capacity, 1)) {}

BufferedOutput::BufferedOutput(std::string& memory, std::size_t capacity)
    : memory_(&memory), buffer_(std::max<std::size_t>(capacity, 1)) {}

void BufferedOutput::Put(const char* data, std::size_t size) {
    if (memory_ != nullptr) {
        memory_->append(data, size);
    } else {
        WriteAll(fd_, data, size, name_);
    }
}

void BufferedOutput::Flush() {
    Put(buffer_.data(), used_);
    used_ = 0;
}

void BufferedOutput::AppendLong(std::string_view text) {
    Flush();
    if (text.size() >= buffer_.size()) {
        Put(text.data(), text.size());
        return;
    }
    std::memcpy(buffer_.data(), text.data(), text.size());
    used_ = text.size();
}

} // namespace veldra
