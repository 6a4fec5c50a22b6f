# The fuzz build: the same i686 target, built with clang, whose libFuzzer
# runtime (Debian's libclang-rt-16-dev) drives the fuzz targets. The g++
# build stays the project's main one.
include(${CMAKE_CURRENT_LIST_DIR}/i686-linux.cmake)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
