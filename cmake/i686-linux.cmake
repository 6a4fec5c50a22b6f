# Builds every target of the project for 32-bit x86 (i686) with the host's
# multilib g++ 12, the compiler the project is pinned to: the framework's
# values, handles and atom numbers are 32-bit words, so the whole system is
# built for a 32-bit target.
set(CMAKE_C_COMPILER gcc-12)
set(CMAKE_CXX_COMPILER g++-12)

# The instruction set of i686 with SSE2, whose arithmetic the floating-point
# code uses (exact doubles, as the stored formats expect, rather than the x87's
# wider registers), scheduled for the processors of today rather than the
# first i686 (-march alone would also tune for it).
set(tw_i686_flags "-m32 -march=i686 -mtune=generic -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${tw_i686_flags}")
set(CMAKE_CXX_FLAGS_INIT "${tw_i686_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Debian keeps the :i386 libraries and their CMake packages here; a prefix
# path the caller gives is searched first.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
if(NOT "/usr/lib/i386-linux-gnu/cmake" IN_LIST CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)
endif()
