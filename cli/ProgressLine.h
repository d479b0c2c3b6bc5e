#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veldra {

// A one-line progress report ("rows done, rows per second") rewritten in
// place with carriage returns. Silent for the first second, so that short
// runs print nothing, then updated at most every `interval`.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(std::string_view)>;

    static constexpr std::chrono::milliseconds kDelay{1000};
    static constexpr std::chrono::milliseconds kInterval{250};

    ProgressLine(Sink sink, Clock::time_point start);
    // Clears the line, so that whatever is written next starts clean.
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(std::uint64_t rows, Clock::time_point now);

    // Blanks the line, if one was shown, so that later messages start clean.
    void Clear();

private:
    void Show(std::string_view text);

    Sink sink_;
    Clock::time_point start_;
    Clock::time_point nextShow_;
    std::size_t shownLength_ = 0;
};

} // namespace veldra
