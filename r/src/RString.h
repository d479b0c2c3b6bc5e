#pragma once

// Rcpp's way: R's short names (length, isNull) would clash with its own.
#ifndef R_NO_REMAP
#define R_NO_REMAP
#endif
#include <Rinternals.h>

#include <string_view>

namespace veldra::r {

// The UTF-8 bytes of an R string; a string marked "bytes" as it stands.
std::string_view Utf8Of(SEXP string);

// What a NUL byte becomes: R's strings cannot hold one. U+FFFD, so that a
// reading holding one is still refused, never read as another number.
inline constexpr std::string_view kNulReplacement = "\xEF\xBF\xBD";

// An R string of `text`: marked UTF-8 where it is, else left unmarked, as
// read.csv leaves bytes that are not UTF-8; each NUL as kNulReplacement.
SEXP MakeString(std::string_view text);

} // namespace veldra::r
