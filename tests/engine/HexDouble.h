#pragma once
// Floating-point mismatches are printed in hexadecimal, where the last bit
// shows.

#include <cstdio>
#include <string>

inline std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}
