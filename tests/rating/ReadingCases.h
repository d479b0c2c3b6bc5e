#pragma once
// Readings shared by the rater tests and the program tests: each is typed
// into the window's fields and the table's row must come out as the window
// shows it.

#include <array>
#include <string>
#include <vector>

namespace veldra {

using ReadingRow = std::array<std::string, 5>;

// Rows chosen for what they exercise.
inline std::vector<ReadingRow> NotableReadingRows() {
    return {
        // The window's start-up readings and ordinary ratings of every class.
        {"0", "0", "0", "10", "1"},
        {"30", "20", "20", "10", "1"},
        {"35", "10", "30", "10", "1"},
        {"10", "80", "5", "10", "1"},
        {"25", "40", "10", "10", "1"},
        {"3", "90", "0", "10", "1"},
        {"70", "0", "200", "10", "1"},
        // Rain corrections, including the shared band bound and fractions.
        {"30", "20", "20", "1", "5"},
        {"30", "20", "20", "2", "5"},
        {"30", "20", "20", "3", "5"},
        {"30", "20", "20", "1", "38.5"},
        {"30", "20", "20", "1.5", "2.7"},
        {"30", "20", "20", "0.5", "100"},
        {"30", "20", "20", "25", "80"},
        // Halves decided by the extended steps.
        {"10", "56", "0", "10", "1"},
        {"6", "33", "0", "10", "1"},
        {"26", "35", "0", "10", "1"},
        {"13", "90", "0", "10", "1"},
        // Discomfort classes up to the highest.
        {"40", "90", "0", "10", "1"},
        {"45", "100", "0", "10", "1"},
        // The limits: at them, just over them, and fields after a refused
        // one that would not convert.
        {"70", "100", "200", "10", "1"},
        {"71", "0", "0", "10", "1"},
        {"70.001", "0", "0", "10", "1"},
        {"0", "101", "0", "10", "1"},
        {"0", "0", "201", "10", "1"},
        {"71", "", "", "", ""},
        {"0", "101", "x", "0", "0"},
        // Negative readings and a negative rating (its class is cleared).
        {"-5", "-10", "-3", "10", "1"},
        {"0", "100", "0", "10", "1"},
        // Days and rainfall of zero or less take their defaults.
        {"30", "20", "20", "0", "5"},
        {"30", "20", "20", "-2", "5"},
        {"30", "20", "20", "3", "0"},
        {"30", "20", "20", "3", "-1"},
        {"30", "20", "20", "0", "0"},
        // Texts that do not convert, a comma as decimal separator included.
        {"", "0", "0", "10", "1"},
        {"0", "1.5.", "0", "10", "1"},
        {"0", "0", "abc", "10", "1"},
        {"0", "0", "0", "0", ""},
        {"30", "20", "20", "10", "2,5"},
        {"30", "20", "20", "10", "1\t"},
        // Arithmetic faults.
        {"0", "0", "0", "0", "1e400"},
        {"0", "-1e400", "0", "10", "1"},
        {"-1e200", "0", "0", "10", "1"},
        // Other number forms, and a rating beyond 32 bits.
        {" 30 ", "+20", "2e1", "10.", "1.0"},
        {"-1e10", "0", "0", "10", "1"},
    };
}

// A grid over the readings' ranges and bounds, for breadth.
inline std::vector<ReadingRow> GridReadingRows() {
    const char* temperatures[] = {"-5", "0", "12.5", "29.95", "45", "70"};
    const char* humidities[] = {"0", "33", "56", "100"};
    const char* winds[] = {"0", "2.99", "3", "45.5", "200"};
    const char* days[] = {"0", "1", "2.5", "20"};
    const char* rainfalls[] = {"0", "2.7", "5", "38.5", "90"};
    std::vector<ReadingRow> rows;
    for (const char* t : temperatures) {
        for (const char* h : humidities) {
            for (const char* w : winds) {
                for (const char* d : days) {
                    for (const char* r : rainfalls) {
                        rows.push_back({t, h, w, d, r});
                    }
                }
            }
        }
    }
    return rows;
}

} // namespace veldra
