# Writes SITE/sw.js from TEMPLATE: the addresses of the site's PAGES (each
# a folder, "./" for the root), the list of its FILES and a version made of
# their contents, so that a new build replaces the cache.
#   cmake -DSITE=... -DPAGES=./;a/ -DFILES=a;b -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
set(contents "")
set(list "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND list "  \"${file}\",\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILE_LIST "${list}")
set(pages "")
foreach(page IN LISTS PAGES)
  list(APPEND pages "\"${page}\"")
endforeach()
list(JOIN pages ", " PAGE_LIST)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
