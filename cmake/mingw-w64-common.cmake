# Shared by the MinGW-w64 toolchain files: set VELDRA_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: GoogleTest needs std::mutex.
set(CMAKE_C_COMPILER ${VELDRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELDRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELDRA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELDRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: no MinGW runtime DLLs to ship or to find.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The C99 printf family, so that %a and %La print as on other platforms.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)

# Tests and build steps that run a program of the build run it under Wine.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    find_program(VELDRA_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(VELDRA_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDRA_WINE})
    endif()
else()
    # Wine's 32-bit loader, under qemu-i386 where the kernel cannot run it.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/lib/wine32)
endif()
