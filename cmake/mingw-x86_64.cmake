# Cross-compiles the same sources for 64-bit Windows with MinGW-w64, for the tests on machines
# whose Wine cannot run 32-bit programs (see scripts/wine.sh); nothing of it ships.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
