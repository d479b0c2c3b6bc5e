/*
 * Keeps a progress display on one line by going back to its start and writing over the old text.
 * shownLength_ tells the next Show or Clear how much there is to cover.
 */
#include "cli/ProgressLine.h"

#include <utility>

namespace veldra {

ProgressLine::ProgressLine(Sink sink, Clock::time_point start)
    : sink_(std::move(sink)), start_(start), nextShow_(start + kDelay) {}

void ProgressLine::Update(std::uint64_t rows, Clock::time_point now) {
    // Nothing is shown until kDelay has passed since the start.
    if (now < nextShow_) {
        return;
    }
    nextShow_ = now + kInterval;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // An average over the whole run: 3000 rows after 2 seconds give 1500.
    const auto perSecond = static_cast<std::uint64_t>(static_cast<double>(rows) / seconds);
    Show("veldra-rate: " + std::to_string(rows) + " rows, " + std::to_string(perSecond) +
         " rows/s");
}

void ProgressLine::Show(std::string_view text) {
    // Spaces cover the rest of a longer earlier line.
    std::string line = "\r";
    line += text;
    // A text of 37 characters after one of 40 gets 3 spaces.
    if (text.size() < shownLength_) {
        line.append(shownLength_ - text.size(), ' ');
    }
    shownLength_ = text.size();
    sink_(line);
}

void ProgressLine::Clear() {
    if (shownLength_ == 0) {
        return;
    }
    std::string blank = "\r";
    blank.append(shownLength_, ' ');
    blank += '\r';
    sink_(blank);
    shownLength_ = 0;
}

} // namespace veldra
