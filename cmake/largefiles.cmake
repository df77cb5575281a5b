# Files past 2 GiB on 32-bit systems too: off_t is 64-bit on every target.
add_compile_definitions(_FILE_OFFSET_BITS=64)

# time_t past 2038 where the C library offers it: glibc 2.34 and later take
# _TIME_BITS=64 beside the large files on 32-bit systems (i386, armhf); the
# 64-bit ones and Windows have it anyway. No library that the programs or
# their tests link (ncurses, zlib, GoogleTest, libvterm) holds a time_t in
# its interface, so the width need not be the one they were built with; one
# that did would have to agree (as Debian's 32-bit ports but i386 build
# theirs with 64 bits since Debian 13).
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_DEFINITIONS -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64)
check_cxx_source_compiles("#include <ctime>\nstatic_assert(sizeof(std::time_t) == 8);\nint main() {}"
                          APPGEN_TIME_BITS_64)
unset(CMAKE_REQUIRED_DEFINITIONS)
if(APPGEN_TIME_BITS_64)
  add_compile_definitions(_TIME_BITS=64)
endif()
