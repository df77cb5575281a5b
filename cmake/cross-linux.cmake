# Cross-compiling for another Debian architecture (tools/test-cross) with
# the distribution's cross compiler, APPGEN_CROSS_TRIPLET-g++, whose own
# folder (/usr/TRIPLET) holds the C and C++ run-times. The libraries the
# project and its tests link come from APPGEN_CROSS_ROOT: the target's
# packages unpacked into a folder, found after the compiler's own.
#
# The programs load their run-times from those two folders (the loader and
# the run path are written into each), so that they run where they are built:
# i386 on an amd64 kernel as it is, the ARM ones through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${APPGEN_CROSS_PROCESSOR})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
     APPGEN_CROSS_TRIPLET APPGEN_CROSS_MULTIARCH APPGEN_CROSS_ROOT APPGEN_CROSS_LOADER APPGEN_CROSS_PROCESSOR)

set(CMAKE_C_COMPILER ${APPGEN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${APPGEN_CROSS_TRIPLET}-g++)

set(runtime /usr/${APPGEN_CROSS_TRIPLET}/lib)
set(libs ${APPGEN_CROSS_ROOT}/usr/lib/${APPGEN_CROSS_MULTIARCH} ${APPGEN_CROSS_ROOT}/lib/${APPGEN_CROSS_MULTIARCH})
string(JOIN ":" run_path ${runtime} ${libs})
set(CMAKE_CXX_FLAGS_INIT
    "-idirafter ${APPGEN_CROSS_ROOT}/usr/include/${APPGEN_CROSS_MULTIARCH} -idirafter ${APPGEN_CROSS_ROOT}/usr/include")
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")
# DT_RPATH, not DT_RUNPATH: it serves the libraries' own dependencies too.
set(link "-Wl,--dynamic-linker=${runtime}/${APPGEN_CROSS_LOADER} -Wl,--disable-new-dtags -Wl,-rpath,${run_path}")
foreach(dir ${libs})
  string(APPEND link " -L${dir} -Wl,-rpath-link,${dir}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link}")

set(CMAKE_FIND_ROOT_PATH ${APPGEN_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config: the target's .pc files alone, their paths inside the folder.
set(ENV{PKG_CONFIG_LIBDIR} "${APPGEN_CROSS_ROOT}/usr/lib/${APPGEN_CROSS_MULTIARCH}/pkgconfig:${APPGEN_CROSS_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${APPGEN_CROSS_ROOT})
