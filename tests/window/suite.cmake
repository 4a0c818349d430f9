# The window program under a display of each test's own (Xvfb), driven with
# keys and compared with the simulated console's framebuffer.
if(TARGET tavlo)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_package(X11 REQUIRED)

  add_executable(close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
  target_link_libraries(close_window PRIVATE X11::X11 tavlo_warnings)

  # The window's own pieces, in process.
  file(GLOB window_unit_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
  add_executable(window_unit_tests ${window_unit_sources})
  target_include_directories(window_unit_tests PRIVATE ${TAVLO_SDL_INCLUDES})
  target_link_libraries(window_unit_tests PRIVATE tavlo_platform_sdl GTest::gtest_main tavlo_warnings)
  gtest_discover_tests(window_unit_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX window.)

  # The trace cases play whole games in real time: a won game lasts 4 minutes.
  # The corpus cases play every scenario test's script at --speed max; each
  # script has a time limit of its own, the case's is a backstop.
  foreach(module window_test sound_test trace_test recording_test corpus_test)
    tavlo_python_tests(${CMAKE_CURRENT_LIST_DIR} ${module} window_cases)
    set(timeout 180)
    if(module STREQUAL trace_test OR module STREQUAL recording_test)
      set(timeout 420)
    elseif(module STREQUAL corpus_test)
      set(timeout 900)
    endif()
    foreach(case ${window_cases})
      add_test(NAME window.${case}
               COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/${module}.py -v ${case})
      set_tests_properties(window.${case} PROPERTIES TIMEOUT ${timeout}
        ENVIRONMENT "TAVLO=$<TARGET_FILE:tavlo>;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>;CLOSE_WINDOW=$<TARGET_FILE:close_window>;PYTHONDONTWRITEBYTECODE=1;TAVLO_SCRIPT_CORPUS=${TAVLO_SCRIPT_CORPUS};TAVLO_CORPUS_LONGEST=${TAVLO_WINDOW_CORPUS_LONGEST}")
      # The longest start first, even on a fresh build with no timings yet;
      # the corpus cases as soon as the scripts are there.
      if(module STREQUAL corpus_test)
        set_tests_properties(window.${case} PROPERTIES FIXTURES_REQUIRED script_corpus COST 1000)
      elseif(case MATCHES "won_game")
        set_tests_properties(window.${case} PROPERTIES COST 250)
      endif()
    endforeach()
  endforeach()
endif()
