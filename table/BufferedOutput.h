#pragma once

#include "table/TableBytes.h"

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
    // Gathers into `whole` itself, which grows as the text does: nothing
    // is copied or written out, and TakeWhole hands the text over. For a
    // block of rows made on one thread and written out by another.
    BufferedOutput(TableBytes& whole, std::size_t initialCapacity);
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    void Append(std::string_view text) {
        if (text.size() > capacity_ - used_) {
            return AppendLong(text);
        }
        if (!text.empty()) { // an empty view may have no data at all
            std::memcpy(data_ + used_, text.data(), text.size());
            used_ += text.size();
        }
    }
    void Append(char c) {
        if (used_ == capacity_) {
            MakeRoom(1);
        }
        data_[used_++] = c;
    }

    // Room for `size` more bytes, flushing first when the buffer lacks it:
    // write them through the pointer returned, then keep them with Advance.
    // `size` must not exceed Capacity().
    char* Reserve(std::size_t size) {
        if (size > capacity_ - used_) {
            MakeRoom(size);
        }
        return data_ + used_;
    }
    void Advance(std::size_t size) { used_ += size; }
    std::size_t Capacity() const { return capacity_; }

    // Writes out everything gathered so far; raises OutputError on failure.
    // Gathering into a whole text, keeps it where it is.
    void Flush();

    // Gathering into a whole text: leaves `into` holding the text gathered
    // so far, and gathers on into the storage `into` held.
    void TakeWhole(TableBytes& into);

private:
    void MakeRoom(std::size_t size);
    void AppendLong(std::string_view text);
    void Put(const char* data, std::size_t size);
    void UseWhole();

    int fd_ = -1;
    std::string* memory_ = nullptr; // where flushes go instead of fd_, if set
    TableBytes* whole_ = nullptr;   // gathered into instead of buffer_, if set
    std::string name_;
    std::vector<char> buffer_;
    char* data_ = nullptr; // buffer_'s or whole_'s
    std::size_t capacity_ = 0;
    std::size_t initialCapacity_ = 1; // of a whole text
    std::size_t used_ = 0;
};

} // namespace veldra
