# Run by cpack on the staged tree before it is packed: strips the game's binary as dh_strip
# does (debug symbols and the .comment and .note sections that lintian counts as unneeded).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/skyguard"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/skyguard")
if(NOT staged)
  message(FATAL_ERROR "strip_binaries: no skyguard binary under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(binary IN LISTS staged)
  execute_process(COMMAND "${CPACK_SKYGUARD_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
                          "${binary}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip_binaries: ${CPACK_SKYGUARD_STRIP} failed on ${binary}")
  endif()
endforeach()
