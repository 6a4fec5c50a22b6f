# Builds every target of the project for 32-bit x86 (i686) with the host's
# multilib g++ 12, the compiler the project is pinned to: the framework's
# values, handles and atom numbers are 32-bit words, so the whole system is
# built for a 32-bit target.
set(CMAKE_C_COMPILER gcc-12)
set(CMAKE_CXX_COMPILER g++-12)

set(CMAKE_C_FLAGS_INIT "-m32 -march=i686 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -march=i686 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Debian keeps the :i386 libraries and their CMake packages here; a prefix
# path the caller gives is searched first.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
if(NOT "/usr/lib/i386-linux-gnu/cmake" IN_LIST CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)
endif()
