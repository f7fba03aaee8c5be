# Run by CPack between staging the files and packing them (CPACK_PRE_BUILD_SCRIPTS):
# gives every staged file and folder the time SOURCE_DATE_EPOCH, when it is
# set, because the zip and the installer store the files' times and CPack's
# ZIP and NSIS generators take them from the staged files.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
find_program(TOUCH touch)
if(NOT TOUCH)
  message(WARNING "no touch program: the packages keep the files' own times")
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(NOT staged)
  message(FATAL_ERROR "nothing staged in '${CPACK_TEMPORARY_INSTALL_DIRECTORY}'")
endif()
execute_process(COMMAND ${TOUCH} -h -d @$ENV{SOURCE_DATE_EPOCH} ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
