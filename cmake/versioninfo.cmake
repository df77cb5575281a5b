# Each Windows program carries a version resource, so that Explorer's
# Details tab shows the product, its version and copyright: compiled by
# mingw-w64's windres into an object linked with the program (windres by
# hand, since it takes none of the compilers' options).
if(NOT WIN32)
  return()
endif()
foreach(program appgen appread)
  set(name ${program})
  if(program STREQUAL appgen)
    set(description "QuillMesh Application Generator: the application form for a BBS")
  else()
    set(description "QuillMesh application reader: what received applications say")
  endif()
  set(rc ${PROJECT_BINARY_DIR}/versioninfo/${program}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/versioninfo.rc.in ${rc} @ONLY)
  add_custom_command(OUTPUT ${rc}.o COMMAND ${CMAKE_RC_COMPILER} -O coff ${rc} ${rc}.o
                     DEPENDS ${rc} VERBATIM)
  # The rule belongs to this folder's target; the program links its output.
  add_custom_target(${program}_versioninfo DEPENDS ${rc}.o)
  add_dependencies(${program} ${program}_versioninfo)
  target_sources(${program} PRIVATE ${rc}.o)
endforeach()
