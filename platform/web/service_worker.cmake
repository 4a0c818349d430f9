# Writes the page's service worker from page/sw.js.in: the files it keeps,
# the icons it keeps once the page is installed, and a version made of all
# their contents, so that every build that changes a file is a new worker.
# index.html is kept as the page's address, './'.
#
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in "-DFILES=a;b" "-DICONS=c;d" -DOUT=dir/sw.js -P service_worker.cmake
set(digest "")
set(files "'./'")
set(icons "")
foreach(f IN LISTS FILES ICONS)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
endforeach()
foreach(f IN LISTS FILES)
  if(NOT f STREQUAL "index.html")
    string(APPEND files ", '${f}'")
  endif()
endforeach()
foreach(f IN LISTS ICONS)
  if(icons)
    string(APPEND icons ", ")
  endif()
  string(APPEND icons "'${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${files})
set(ICONS ${icons})
configure_file(${TEMPLATE} ${OUT}.tmp @ONLY)
file(RENAME ${OUT}.tmp ${OUT})
