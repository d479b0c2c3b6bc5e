#pragma once

#include "table/CsvReader.h"

namespace veldra {

// A table's bytes as UTF-8. A table that starts with a UTF-16 byte order mark
// (as Notepad saves "Unicode" text, little- or big-endian) is read as UTF-16
// and given as UTF-8 without the mark; a unit that is not part of a
// character (a lone surrogate, an odd last byte) becomes U+FFFD. Any other
// table is given as it is. Reads the first bytes at once.
ByteSource ReadAsUtf8(ByteSource source);

} // namespace veldra
