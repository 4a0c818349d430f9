# Writes the page's service worker from page/sw.js.in: the files it keeps,
# and a version made of their contents, so that every build that changes a
# file is a new worker.
#
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in "-DFILES=a;b" -DOUT=dir/sw.js -P service_worker.cmake
set(digest "")
set(list "'./'")
foreach(f IN LISTS FILES)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${list})
configure_file(${TEMPLATE} ${OUT}.tmp @ONLY)
file(RENAME ${OUT}.tmp ${OUT})
