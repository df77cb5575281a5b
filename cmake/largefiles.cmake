# Files past 2 GiB on 32-bit systems too: off_t is 64-bit on every target.
add_compile_definitions(_FILE_OFFSET_BITS=64)

# time_t past 2038 where the C library offers it (glibc 2.34 and later take
# _TIME_BITS=64 beside the large files), but only as wide as the system's
# own libraries have it: libzip's zip_stat_t holds a time_t, and a program
# built with the other width reads its CRC and method from the wrong place.
# Debian says per architecture which width its libraries use (dpkg-buildflags'
# time64 feature: on for the 32-bit ports since Debian 13, but not i386,
# which keeps the old binaries' width); elsewhere the C library decides.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_DEFINITIONS -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64)
check_cxx_source_compiles("#include <ctime>\nstatic_assert(sizeof(std::time_t) == 8);\nint main() {}"
                          APPGEN_TIME_BITS_OFFERED)
unset(CMAKE_REQUIRED_DEFINITIONS)
set(time64 ${APPGEN_TIME_BITS_OFFERED})
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(time64 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT WIN32 AND DPKG_BUILDFLAGS AND DPKG_ARCHITECTURE)
  execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${deb_arch} ${DPKG_BUILDFLAGS} --query-features abi
                  OUTPUT_VARIABLE features ERROR_QUIET)
  if(NOT features MATCHES "Feature: time64\nEnabled: yes")
    set(time64 OFF)
  endif()
  message(STATUS "time_t of Debian's ${deb_arch} libraries: 64-bit ${time64}")
endif()
if(time64)
  add_compile_definitions(_TIME_BITS=64)
endif()
