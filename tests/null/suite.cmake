# The null port: the game linked with every declared operation doing
# nothing. The build links it; this checks that the program is there and
# defines every declared operation. It is never run: its game loop never
# ends.
add_test(NAME null_port.links_the_game_with_every_operation
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tavlo-null> -DNM=${CMAKE_NM}
                 -DDECLARATIONS=${PROJECT_SOURCE_DIR}/platform -P ${CMAKE_CURRENT_LIST_DIR}/check_null_port.cmake)
