/*
 * Answers a version request straight from the raw arguments.
 */
#include "app/qt/VersionOption.h"

#include "VeldraVersion.h"

#include <cstring>

namespace veldra {

bool PrintVersionIfAsked(int argc, const char* const argv[], std::FILE* out) {
    // Testing argc first ensures that argv[1] exists.
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0) {
        return false;
    }
    std::fprintf(out, "veldra-calculator %s\n", VELDRA_VERSION_TEXT);
    return true;
}

} // namespace veldra
