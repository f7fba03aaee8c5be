# Writes SITE/sw.js from TEMPLATE: the list of the site's FILES and a
# version made of their contents, so that a new build replaces the cache.
#   cmake -DSITE=... -DFILES=a;b -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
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
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
