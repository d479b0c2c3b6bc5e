# Cross-build for 32-bit Windows with Debian's MinGW-w64 toolchain; tests
# run under Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELDRA_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# On 32-bit x86 the compiler would otherwise do double arithmetic on the x87
# unit at extended precision and round only when it spills to memory: every
# step that the ratings store as a double must round there and then, as on
# 64-bit x86. SSE2 doubles do; the extended steps stay on the x87 unit.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
