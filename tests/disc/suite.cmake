# The disc image tool's reading of programs, its banner file and its layout,
# in process.
add_executable(disc_image_tests ${CMAKE_CURRENT_LIST_DIR}/dol_test.cpp ${CMAKE_CURRENT_LIST_DIR}/banner_test.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/disc_test.cpp ${CMAKE_CURRENT_LIST_DIR}/check_test.cpp)
target_include_directories(disc_image_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(disc_image_tests PRIVATE tavlo_discimage GTest::gtest_main tavlo_warnings)
gtest_discover_tests(disc_image_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX disc.)
