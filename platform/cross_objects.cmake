# Objects for a target built by a compiler of its own (the console image, the
# web page), where the host project's compiler and flags do not apply: one
# custom command a source. The game module gets GAME_INCLUDES only, so it
# sees the declarations and nothing of the target; every other source gets
# PLATFORM_INCLUDES.
#
#   tavlo_cross_objects(objects COMPILER cmd... FLAGS ... GAME_INCLUDES ...
#                       PLATFORM_INCLUDES ... SOURCES ... [DEPENDS files...]
#                       [COMMENT text])
# DEPENDS: generated files that every object needs before it is compiled.
function(tavlo_cross_objects out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMMENT" "COMPILER;FLAGS;GAME_INCLUDES;PLATFORM_INCLUDES;SOURCES;DEPENDS")
  set(game ${PROJECT_SOURCE_DIR}/source/main.cpp)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/objects)
  file(MAKE_DIRECTORY ${dir})
  set(objects)
  foreach(source IN LISTS arg_SOURCES game)
    if(source STREQUAL "${game}")
      set(includes ${arg_GAME_INCLUDES})
    else()
      set(includes ${arg_PLATFORM_INCLUDES})
    endif()
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
    string(REPLACE "/" "_" name ${name})
    set(object ${dir}/${name}.o)
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${arg_COMPILER} ${arg_FLAGS} ${includes} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} ${arg_DEPENDS}
      DEPFILE ${object}.d
      COMMAND_EXPAND_LISTS
      COMMENT "${arg_COMMENT} ${name}")
    list(APPEND objects ${object})
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()
