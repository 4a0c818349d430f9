# The AppStream metainfo from its template: the home page and the
# screenshot under it only where the build names a home page. Included by
# package/CMakeLists.txt, or run as a script:
#   cmake -DTEMPLATE=... -DOUT=... -DTAVLO_HOMEPAGE=... -DTAVLO_APP_ID=... -DPROJECT_VERSION=... -P metainfo.cmake
if(TAVLO_HOMEPAGE AND NOT TAVLO_HOMEPAGE MATCHES "^https://.*/$")
  message(FATAL_ERROR "TAVLO_HOMEPAGE must be an https address ending in /, not '${TAVLO_HOMEPAGE}'")
endif()
set(TAVLO_METAINFO_LINKS "")
if(TAVLO_HOMEPAGE)
  string(CONCAT TAVLO_METAINFO_LINKS
    "  <url type=\"homepage\">${TAVLO_HOMEPAGE}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A game in its window</caption>\n"
    "      <image>${TAVLO_HOMEPAGE}screenshots/window.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
configure_file(${TEMPLATE} ${OUT} @ONLY)
