# The build tools on bad input: a message, a non-zero status, and no
# output file, or the old one left as it was.
add_executable(tool_tests ${CMAKE_CURRENT_LIST_DIR}/tool_test.cpp ${CMAKE_CURRENT_LIST_DIR}/output_test.cpp
                          ${PROJECT_SOURCE_DIR}/tests/support/small_disk.cpp)
target_include_directories(tool_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(tool_tests PRIVATE GTest::gtest_main tavlo_warnings)
target_compile_definitions(tool_tests PRIVATE
  FONTCONV="$<TARGET_FILE:fontconv>" ELF2DOL="$<TARGET_FILE:elf2dol>"
  ARTWORK="$<TARGET_FILE:artwork>" DISCIMAGE="$<TARGET_FILE:discimage>"
  CONSOLE_FONT="${TAVLO_CONSOLE_FONT}" FUZZ_INPUTS="${PROJECT_SOURCE_DIR}/tests/fuzz")
add_dependencies(tool_tests fontconv elf2dol artwork discimage)
# The disc tool's inputs: the console program and the apploader, when the
# console image is built.
if(TARGET gamecube_disc)
  target_compile_definitions(tool_tests PRIVATE GAMECUBE_DOL="${TAVLO_GAMECUBE_DOL}" APPLOADER="${TAVLO_APPLOADER_BIN}"
                                                BANNER_PNG="${TAVLO_BANNER_PNG}")
  add_dependencies(tool_tests gamecube_disc)
endif()
gtest_discover_tests(tool_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX tools.)
