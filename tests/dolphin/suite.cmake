# The console image: its C library's generator on the host, and the image
# itself booted in Dolphin (headless, and the Qt binary under Xvfb for the
# Reset button).

# The generator of the console's C library, compiled for the host.
add_executable(gamecube_rand_tests ${CMAKE_CURRENT_LIST_DIR}/rand_test.cpp
                                   ${PROJECT_SOURCE_DIR}/platform/shared/additive_feedback.cpp)
target_include_directories(gamecube_rand_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/shared)
target_link_libraries(gamecube_rand_tests PRIVATE GTest::gtest_main tavlo_warnings)
gtest_discover_tests(gamecube_rand_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX gamecube.)

if(NOT TARGET gamecube)
  message(STATUS "Dolphin tests: no console image (the PowerPC cross compiler powerpc-linux-gnu-g++ is missing)")
  return()
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "Dolphin tests: python3 not found")
  return()
endif()
find_program(TAVLO_DOLPHIN_NOGUI dolphin-emu-nogui PATHS /usr/games)
if(NOT TAVLO_DOLPHIN_NOGUI)
  message(STATUS "Dolphin tests: dolphin-emu-nogui not found; the tests will report themselves skipped "
                 "(install dolphin-emu, see scripts/debian-packages.txt)")
endif()

tavlo_python_tests(${CMAKE_CURRENT_LIST_DIR} test_console dolphin_tests)
foreach(test IN LISTS dolphin_tests)
  add_test(NAME dolphin.${test}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run.py ${test})
  set_tests_properties(dolphin.${test} PROPERTIES
    ENVIRONMENT "TAVLO_DOL=${TAVLO_GAMECUBE_DOL};TAVLO_ELF=${TAVLO_GAMECUBE_ELF};TAVLO_GENERATED=${TAVLO_GENERATED};TAVLO_SOURCE=${PROJECT_SOURCE_DIR}/source;PYTHONDONTWRITEBYTECODE=1"
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    LABELS dolphin)
endforeach()

# Dolphin with the keys that scripts/dolphin gives it.
tavlo_python_tests(${CMAKE_CURRENT_LIST_DIR} test_keyboard keyboard_tests)
foreach(test IN LISTS keyboard_tests)
  add_test(NAME dolphin.${test} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run.py ${test} test_keyboard)
  set_tests_properties(dolphin.${test} PROPERTIES
    ENVIRONMENT "TAVLO_DOL=${TAVLO_GAMECUBE_DOL};TAVLO_ELF=${TAVLO_GAMECUBE_ELF};PYTHONDONTWRITEBYTECODE=1"
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    LABELS dolphin)
endforeach()

# The disc image: what it holds, and the program it boots.
tavlo_python_tests(${CMAKE_CURRENT_LIST_DIR} test_disc disc_tests)
foreach(test IN LISTS disc_tests)
  add_test(NAME dolphin.disc.${test}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/run.py ${test} test_disc)
  set_tests_properties(dolphin.disc.${test} PROPERTIES
    ENVIRONMENT "TAVLO_ISO=${TAVLO_GAMECUBE_ISO};TAVLO_DISCIMAGE=$<TARGET_FILE:discimage>;TAVLO_DOL=${TAVLO_GAMECUBE_DOL};TAVLO_ELF=${TAVLO_GAMECUBE_ELF};TAVLO_BANNER_PNG=${TAVLO_BANNER_PNG};TAVLO_VERSION=${PROJECT_VERSION};TAVLO_GENERATED=${TAVLO_GENERATED};TAVLO_SOURCE=${PROJECT_SOURCE_DIR}/source;PYTHONDONTWRITEBYTECODE=1"
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    LABELS dolphin)
endforeach()
