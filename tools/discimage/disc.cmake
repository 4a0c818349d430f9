# The disc image: our apploader, cross-compiled like the console image, and
# discimage putting it together with tavlo.dol and the banner picture.
# Included by the console image's CMakeLists.txt, beside tavlo.dol.

string(REGEX REPLACE "g\\+\\+$" "objcopy" TAVLO_GAMECUBE_OBJCOPY ${TAVLO_GAMECUBE_CXX})
set(apploader_dir ${PROJECT_SOURCE_DIR}/tools/discimage/apploader)
set(apploader_object ${CMAKE_CURRENT_BINARY_DIR}/objects/apploader.o)
set(apploader_elf ${CMAKE_CURRENT_BINARY_DIR}/apploader.elf)
set(apploader_bin ${CMAKE_CURRENT_BINARY_DIR}/apploader.bin)
set(iso ${CMAKE_CURRENT_BINARY_DIR}/tavlo.iso)

add_custom_command(
  OUTPUT ${apploader_object}
  COMMAND ${TAVLO_GAMECUBE_CXX} ${TAVLO_GAMECUBE_FLAGS} -nostdinc -isystem ${compiler_include}
          -I${PROJECT_SOURCE_DIR}/platform/gamecube/include -I${PROJECT_SOURCE_DIR}/tools/common -I${TAVLO_COMMON_DIR}
          -I${PROJECT_SOURCE_DIR}/tools/discimage -c ${apploader_dir}/apploader.cpp -o ${apploader_object}
  DEPENDS ${apploader_dir}/apploader.cpp ${PROJECT_SOURCE_DIR}/tools/discimage/disc_layout.h
          ${TAVLO_COMMON_DIR}/big_endian.h ${TAVLO_COMMON_DIR}/crc32.h
          ${PROJECT_SOURCE_DIR}/tools/common/dol_layout.h
  COMMAND_EXPAND_LISTS
  COMMENT "Cross-compiling the apploader")
add_custom_command(
  OUTPUT ${apploader_bin}
  COMMAND ${TAVLO_GAMECUBE_CXX} -mcpu=750 -nostdlib -static -no-pie -T ${apploader_dir}/apploader.ld
          -Wl,--build-id=none -Wl,-n -Wl,--no-warn-rwx-segments -Wl,-z,noexecstack
          ${apploader_object} ${libgcc} -o ${apploader_elf}
  COMMAND ${TAVLO_GAMECUBE_OBJCOPY} -O binary ${apploader_elf} ${apploader_bin}
  DEPENDS ${apploader_object} ${apploader_dir}/apploader.ld
  COMMENT "Linking the apploader")
add_custom_command(
  OUTPUT ${iso}
  COMMAND discimage ${dol} ${apploader_bin} ${TAVLO_BANNER_PNG} ${PROJECT_VERSION} ${iso}
  DEPENDS ${dol} ${apploader_bin} ${TAVLO_BANNER_PNG} discimage
  COMMENT "Writing the disc image tavlo.iso")
add_custom_target(gamecube_disc ALL DEPENDS ${iso})
add_dependencies(gamecube_disc gamecube pictures discimage)
set(TAVLO_GAMECUBE_ISO ${iso} CACHE INTERNAL "The console's disc image")
set(TAVLO_APPLOADER_BIN ${apploader_bin} CACHE INTERNAL "The apploader, as the disc image holds it")
