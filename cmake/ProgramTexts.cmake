# The program's own texts for what the build writes besides the program (the
# packages' names and entries): read from window/include/window/Texts.h,
# where each stands once.
#   merge_demo_text(kFormCaption MERGE_DEMO_TITLE)   -> "Сортировка слиянием"
function(merge_demo_text constant variable)
  set(header ${PROJECT_SOURCE_DIR}/window/include/window/Texts.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines ENCODING UTF-8 REGEX "constexpr std::string_view ${constant} = \"")
  if(NOT lines MATCHES "${constant} = \"([^\"\\\\]*)\"")
    message(FATAL_ERROR "window/Texts.h has no plain text ${constant}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
