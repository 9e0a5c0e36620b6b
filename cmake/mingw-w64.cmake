# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads,
# so that std::thread and std::mutex are there), the programs run under Wine:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DALMOR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DALMOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DALMOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${DALMOR_MINGW}-windres)

# Headers and libraries from the MinGW tree only, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DALMOR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread linked in: a program needs no DLL
# that a Windows desktop lacks.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Tests and test discovery run the programs under Wine, in a prefix of the
# build folder made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/sous_wine.sh ${CMAKE_BINARY_DIR}/wine)
