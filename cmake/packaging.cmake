# What goes with the programs on install, and the Windows zip (CPack). The
# Debian package is debian/'s: dpkg-buildpackage runs cmake --install into it.

# The man pages, with the version of this build.
foreach(page appgen appread)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
endforeach()

# Installed folders are rwxr-xr-x, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(NOT WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/man/appgen.1 ${PROJECT_BINARY_DIR}/man/appread.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  return()
endif()

# The zip, as a sysop unpacks it into a folder: the programs and beside them
# texts for Windows' editors (CR LF): its own README, the licence, the
# third-party notices with each library's copyright file, the man pages.
set(texts ${PROJECT_BINARY_DIR}/zip)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zip/README.txt ${texts}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/THIRD-PARTY ${texts}/THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)
# Each library's copyright file, as tools/deps-windows took it from Debian.
foreach(licence zlib/copyright mingw-w64/copyright)
  set(from ${APPGEN_MINGW_PREFIX}/share/doc/${licence})
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "${from} is missing: tools/deps-windows puts it there")
  endif()
  string(REPLACE "/" "-" name ${licence})
  configure_file(${from} ${texts}/${name}.txt COPYONLY)
  file(READ ${texts}/${name}.txt text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${texts}/${name}.txt "${text}")
endforeach()
install(DIRECTORY ${texts}/ DESTINATION .)

find_program(GROFF groff REQUIRED)
foreach(page appgen appread)
  set(text ${PROJECT_BINARY_DIR}/${page}.txt)
  # Plain text without overstrikes (tables through tbl), with the CR LF line
  # ends of Windows' editors.
  add_custom_command(OUTPUT ${text}
                     COMMAND sh -c "LC_ALL=C.UTF-8 '${GROFF}' -t -man -Tutf8 -P-cbou '${PROJECT_BINARY_DIR}/man/${page}.1' | sed 's/$/\\r/' >'${text}'"
                     DEPENDS ${PROJECT_BINARY_DIR}/man/${page}.1 VERBATIM)
  list(APPEND man_texts ${text})
endforeach()
add_custom_target(man_texts ALL DEPENDS ${man_texts})
install(FILES ${man_texts} DESTINATION .)

set(CPACK_PACKAGE_NAME appgen)
set(CPACK_PACKAGE_VENDOR "QuillMesh")
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
