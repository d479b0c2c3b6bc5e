# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu;
# programs and tests run under qemu-user. ARM has no x87 unit, so the
# portable extended-format implementation is the one built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu finds the ARM64 C and C++ libraries under the cross root.
find_program(VELDRA_QEMU_AARCH64 qemu-aarch64 NO_CMAKE_FIND_ROOT_PATH)
if(VELDRA_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VELDRA_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
