# The packages, made with cpack in a build tree: on Linux a .deb of appgen,
# appread and their man pages; for Windows a .zip of appgen.exe, appread.exe,
# the README and the man pages as text, with the licences of the libraries
# linked into the programs.
set(CPACK_PACKAGE_NAME appgen)
set(CPACK_PACKAGE_VENDOR "QuillMesh")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QuillMesh Application Generator and reader of applications")
set(CPACK_PACKAGE_CONTACT "QuillMesh Systems Coordinator <coordinator@quillmesh.invalid>")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The texts beside the programs, as a sysop unpacks them into a folder.
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
  find_program(GROFF groff REQUIRED)
  foreach(page appgen appread)
    set(text ${PROJECT_BINARY_DIR}/${page}.txt)
    # Plain text without overstrikes, with the CR LF line ends of Windows' editors.
    add_custom_command(OUTPUT ${text}
                       COMMAND sh -c "LC_ALL=C.UTF-8 '${GROFF}' -man -Tutf8 -P-cbou '${PROJECT_SOURCE_DIR}/man/${page}.1' | sed 's/$/\\r/' >'${text}'"
                       DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1 VERBATIM)
    list(APPEND man_texts ${text})
  endforeach()
  add_custom_target(man_texts ALL DEPENDS ${man_texts})
  install(FILES ${man_texts} DESTINATION .)
  foreach(licence libzip/LICENSE mingw-w64/copyright)
    if(EXISTS ${APPGEN_MINGW_PREFIX}/share/doc/${licence})
      string(REPLACE "/" "-" name ${licence})
      install(FILES ${APPGEN_MINGW_PREFIX}/share/doc/${licence} DESTINATION . RENAME ${name}.txt)
    endif()
  endforeach()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/man/appgen.1 ${PROJECT_SOURCE_DIR}/man/appread.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION comm)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library packages from what the programs link
endif()

include(CPack)
