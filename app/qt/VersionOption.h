#pragma once

#include <cstdio>

namespace veldra {

// `veldra-calculator --version`: when that is the one argument, writes
// "veldra-calculator 2.0.0.1" (the build's version) to `out` and returns
// true, before any display is needed; otherwise returns false and the
// program starts as always.
bool PrintVersionIfAsked(int argc, const char* const argv[], std::FILE* out);

} // namespace veldra
