# Cross-build for 64-bit Windows with Debian's mingw-w64 g++ (posix threads, which std::thread and Qt
# need). Libraries and packages are looked up only below CMAKE_FIND_ROOT_PATH (tools/windows gives its
# prefix); programs (moc, rcc, ...) come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZBERNIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZBERNIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZBERNIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZBERNIK_MINGW}-windres)
# ctest runs the test programs, and lists their tests, under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
