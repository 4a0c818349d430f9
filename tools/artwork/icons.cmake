# The program's icon in the sizes the desktop's hicolor theme and the web
# page's manifest and favicon take: build target `icons` writes
# ${TAVLO_ICON_DIR}/SIZExSIZE/apps/tavlo.png for each size.
set(TAVLO_ICON_SIZES 32 48 64 128 192 256 512 CACHE INTERNAL "The icon's sizes in pixels")
set(TAVLO_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor CACHE INTERNAL "The icons, in the hicolor theme's layout")

set(icon_files)
foreach(size IN LISTS TAVLO_ICON_SIZES)
  set(file ${TAVLO_ICON_DIR}/${size}x${size}/apps/tavlo.png)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVLO_ICON_DIR}/${size}x${size}/apps
    COMMAND artwork --icon ${size} ${file}
    DEPENDS artwork
    COMMENT "Drawing the ${size} pixel icon")
  list(APPEND icon_files ${file})
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})
