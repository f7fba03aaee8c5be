# Our own targets carry the compiler's warnings; code of others built here
# (GoogleTest from source in the cross builds) keeps its own. CI configures
# with CMAKE_COMPILE_WARNING_AS_ERROR=ON, which makes them errors. For C++
# only: a Windows resource of the same target goes to windres, which takes no
# such options.
#   merge_demo_add_warnings(${PROJECT_SOURCE_DIR})   once, after every target
function(merge_demo_add_warnings directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE
        "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wall;-Wextra;-Wpedantic>")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdirectory}" ours)
    if(ours)
      merge_demo_add_warnings("${subdirectory}")
    endif()
  endforeach()
endfunction()
