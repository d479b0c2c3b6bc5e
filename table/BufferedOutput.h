#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// Writing the output failed (disk full, a closed pipe, ...).
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gathers output text and writes it to a file descriptor in large blocks;
// rows are small, and a write per row would cost more than rating it.
class BufferedOutput {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 18;

    // `name` is used in error messages only.
    BufferedOutput(int fd, std::string name, std::size_t capacity = kDefaultCapacity);
    // Gathers into `memory` instead, each flush appending to it: for text
    // made on one thread and written out by another.
    explicit BufferedOutput(std::string& memory, std::size_t capacity = kDefaultCapacity);

    void Append(std::string_view text) {
        if (text.size() > buffer_.size() - used_) {
            return AppendLong(text);
        }
        if (!text.empty()) { // an empty view may have no data at all
            std::memcpy(buffer_.data() + used_, text.data(), text.size());
            used_ += text.size();
        }
    }
    void Append(char c) {
        if (used_ == buffer_.size()) {
            Flush();
        }
        buffer_[used_++] = c;
    }

    // Room for `size` more bytes, flushing first when the buffer lacks it:
    // write them through the pointer returned, then keep them with Advance.
    // `size` must not exceed Capacity().
    char* Reserve(std::size_t size) {
        if (size > buffer_.size() - used_) {
            Flush();
        }
        return buffer_.data() + used_;
    }
    void Advance(std::size_t size) { used_ += size; }
    std::size_t Capacity() const { return buffer_.size(); }

    // Writes out everything gathered so far; raises OutputError on failure.
    void Flush();

private:
    void AppendLong(std::string_view text);
    void Put(const char* data, std::size_t size);

    int fd_ = -1;
    std::string* memory_ = nullptr; // where flushes go instead of fd_, if set
    std::string name_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace veldra
