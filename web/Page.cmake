# merge_demo_page(): one page of the site, called by the CMakeLists.txt of
# the page's folder under web/.
#
#   merge_demo_page(
#     FOLDER    <where the page stands in the site: "." for its root>
#     TEMPLATES <its templates, NAME.in, each written to FOLDER/NAME>
#     FILES     <files copied into FOLDER as they are>
#     FIELDS    <the writer's sources for the page's {{NAME}} fields>
#     MODULE    <the page's WebAssembly module, written to the site's root>
#     SOURCES   <the module's sources>
#     LIBRARIES <what the module links>
#     FIELD_LIBRARIES <what the fields link, on the build machine>
#     SCRIPTS   <the module's page half, put into its script before glue.js>)
#
# On the build machine (MERGE_DEMO_PAGES) it gives the writer the page's
# fields; in the site's build it builds the module, writes the templates
# and copies the files, and lists them all for the service worker.
function(merge_demo_page)
  cmake_parse_arguments(PAGE "" "FOLDER;MODULE" "TEMPLATES;FILES;FIELDS;SOURCES;LIBRARIES;FIELD_LIBRARIES;SCRIPTS" ${ARGN})
  get_filename_component(page ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(MERGE_DEMO_PAGES)
    list(TRANSFORM PAGE_FIELDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_WRITER_SOURCES ${PAGE_FIELDS})
    set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_WRITER_LIBRARIES ${PAGE_FIELD_LIBRARIES})
    return()
  endif()

  set(prefix "")
  set(address "./")
  if(NOT PAGE_FOLDER STREQUAL ".")
    set(prefix "${PAGE_FOLDER}/")
    set(address "${PAGE_FOLDER}/")
  endif()
  set(outputs)
  set(files)
  foreach(template IN LISTS PAGE_TEMPLATES)
    string(REGEX REPLACE "\\.in$" "" name ${template})
    add_custom_command(OUTPUT ${MERGE_DEMO_SITE}/${prefix}${name}
      COMMAND ${MERGE_DEMO_WRITER} ${page} ${CMAKE_CURRENT_SOURCE_DIR}/${template} ${MERGE_DEMO_SITE}/${prefix}${name}
      DEPENDS ${MERGE_DEMO_WRITER} ${CMAKE_CURRENT_SOURCE_DIR}/${template}
      VERBATIM)
    list(APPEND outputs ${MERGE_DEMO_SITE}/${prefix}${name})
    list(APPEND files ${prefix}${name})
  endforeach()
  foreach(file IN LISTS PAGE_FILES)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${MERGE_DEMO_SITE}/${prefix}${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${MERGE_DEMO_SITE}/${prefix}${name}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
      VERBATIM)
    list(APPEND outputs ${MERGE_DEMO_SITE}/${prefix}${name})
    list(APPEND files ${prefix}${name})
  endforeach()

  add_executable(${PAGE_MODULE} ${PAGE_SOURCES})
  target_link_libraries(${PAGE_MODULE} PRIVATE ${PAGE_LIBRARIES})
  merge_demo_module(${PAGE_MODULE} ${PAGE_SCRIPTS})
  list(APPEND files ${PAGE_MODULE}.js ${PAGE_MODULE}.wasm)

  add_custom_target(${page}-page DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_SITE_OUTPUTS ${outputs})
  set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_SITE_FILES ${files})
  set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_SITE_MODULES ${PAGE_MODULE})
  set_property(GLOBAL APPEND PROPERTY MERGE_DEMO_SITE_PAGES ${address})
endfunction()

# A module for the browser alone, as small as it goes: no file system, no
# eval or new Function (the pages' policy forbids them), the small malloc,
# 2 MiB of memory to start with and room to grow. Its page half is glue.js
# (window/web/), then the page's own scripts.
function(merge_demo_module module)
  set_target_properties(${module} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MERGE_DEMO_SITE})
  target_link_options(${module} PRIVATE
    -Oz
    -sENVIRONMENT=web
    -sDYNAMIC_EXECUTION=0
    -sFILESYSTEM=0
    -sMALLOC=emmalloc
    -sTEXTDECODER=2
    -sSUPPORT_ERRNO=0
    -sINITIAL_MEMORY=2MB
    -sTOTAL_STACK=256KB
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "SHELL:--pre-js ${MERGE_DEMO_WEB_GLUE}")
  set_property(TARGET ${module} APPEND PROPERTY LINK_DEPENDS ${MERGE_DEMO_WEB_GLUE})
  # From disk, where a browser may refuse to fetch the module, its bytes
  # come in a script beside it (glue.js loads it there alone): MODULE.wasm.js.
  add_custom_command(TARGET ${module} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DWASM=${MERGE_DEMO_SITE}/${module}.wasm -DOUTPUT=${MERGE_DEMO_SITE}/${module}.wasm.js
            -P ${PROJECT_SOURCE_DIR}/web/site/DiskModule.cmake
    VERBATIM)
  foreach(script IN LISTS ARGN)
    target_link_options(${module} PRIVATE "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/${script}")
    set_property(TARGET ${module} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  endforeach()
endfunction()
