# The soak: thousands of games with random input, the game module run in
# process (one forked child per console power-on), its state checked at the
# top of every round-loop iteration through a wrapped controller scan.
add_executable(soak_tests
  ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soak_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soak_game.cpp)
target_include_directories(soak_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${TAVLO_SIM_INCLUDES})
target_link_libraries(soak_tests PRIVATE tavlo_platform_sim tavlo_screen_layout GTest::gtest_main tavlo_warnings)
# The game's calls of PAD_ScanPads (a C++ name) go through the harness.
target_link_options(soak_tests PRIVATE -Wl,--wrap=_Z12PAD_ScanPadsv)
gtest_discover_tests(soak_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 600)
