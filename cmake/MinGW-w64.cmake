# Toolchain for Windows x86-64 with Debian's MinGW-w64 cross compiler (posix
# thread model, for std::thread and std::mutex). The programs use the GCC
# runtime DLLs (libstdc++, libgcc, winpthread) that Qt's DLLs use as well, so
# that one C++ runtime serves the whole process; scripts/windows ships them and
# puts them on Wine's path. CTest runs the programs under Wine.
# QUILLON_MINGW_PREFIX: folders of libraries built for Windows (GoogleTest, Qt,
# cairo, header-only libraries), searched besides the compiler's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QUILLON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
