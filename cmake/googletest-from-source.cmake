# Answers find_package(GTest) by building GoogleTest from Debian's source
# package (googletest, in /usr/src/googletest) for the current target. Used by
# the Windows cross build, where no GoogleTest for the target is installed:
#   cmake ... -DCMAKE_PROJECT_TOP_LEVEL_INCLUDES=cmake/googletest-from-source.cmake
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build")

macro(googletest_from_source method package)
  if("${package}" STREQUAL "GTest")
    if(NOT TARGET GTest::gtest)
      set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
      # Not our code: it keeps its own warnings, and they never fail our build.
      set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    endif()
    set(GTest_FOUND TRUE)
  endif()
endmacro()

cmake_language(SET_DEPENDENCY_PROVIDER googletest_from_source
               SUPPORTED_METHODS FIND_PACKAGE)
