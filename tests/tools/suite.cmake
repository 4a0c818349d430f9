# The build tools on bad input: a message, a non-zero status, and no
# output file, or the old one left as it was.
add_executable(tool_tests ${CMAKE_CURRENT_LIST_DIR}/tool_test.cpp)
target_include_directories(tool_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(tool_tests PRIVATE GTest::gtest_main tavlo_warnings)
target_compile_definitions(tool_tests PRIVATE
  FONTCONV="$<TARGET_FILE:fontconv>" ELF2DOL="$<TARGET_FILE:elf2dol>"
  CONSOLE_FONT="${TAVLO_CONSOLE_FONT}" FUZZ_INPUTS="${PROJECT_SOURCE_DIR}/tests/fuzz")
add_dependencies(tool_tests fontconv elf2dol)
gtest_discover_tests(tool_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX tools.)
