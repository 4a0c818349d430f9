# The console image: its C library's generator on the host, and the image
# itself booted in Dolphin (headless, and the Qt binary under Xvfb for the
# Reset button).

# The generator of the console's C library, compiled for the host.
add_executable(gamecube_rand_tests ${CMAKE_CURRENT_LIST_DIR}/rand_test.cpp
                                   ${PROJECT_SOURCE_DIR}/platform/shared/additive_feedback.cpp)
target_include_directories(gamecube_rand_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/shared)
target_link_libraries(gamecube_rand_tests PRIVATE GTest::gtest_main tavlo_warnings)
gtest_discover_tests(gamecube_rand_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX gamecube.)

# Each test of a Python module of this folder as dolphin.PREFIX<Class.test>,
# run by run.py with the environment ENV; further arguments are more test
# properties.
function(tavlo_dolphin_tests module prefix timeout env)
  tavlo_python_tests(${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${module} tests)
  foreach(test IN LISTS tests)
    add_test(NAME dolphin.${prefix}${test}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run.py ${test} ${module})
    set_tests_properties(dolphin.${prefix}${test} PROPERTIES ENVIRONMENT "${env};PYTHONDONTWRITEBYTECODE=1"
                         SKIP_RETURN_CODE 77 TIMEOUT ${timeout} LABELS dolphin ${ARGN})
  endforeach()
endfunction()

# tavlo-script-table, which resolves a script into the console image's
# script table: the table's bytes, the power-on rule, the errors.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  tavlo_dolphin_tests(test_script_table "" 60 "TAVLO_SCRIPT_TABLE=$<TARGET_FILE:tavlo-script-table>;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>")
endif()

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

set(image_env "TAVLO_DOL=${TAVLO_GAMECUBE_DOL};TAVLO_ELF=${TAVLO_GAMECUBE_ELF}")
tavlo_dolphin_tests(test_console "" 300 "${image_env};TAVLO_GENERATED=${TAVLO_GENERATED};TAVLO_SOURCE=${PROJECT_SOURCE_DIR}/source")

# Dolphin with the keys that scripts/dolphin gives it.
tavlo_dolphin_tests(test_keyboard "" 300 "${image_env}")

# The disc image: what it holds, and the program it boots.
tavlo_dolphin_tests(test_disc disc. 300 "${image_env};TAVLO_ISO=${TAVLO_GAMECUBE_ISO};TAVLO_DISCIMAGE=$<TARGET_FILE:discimage>;TAVLO_BANNER_PNG=${TAVLO_BANNER_PNG};TAVLO_VERSION=${PROJECT_VERSION};TAVLO_GENERATED=${TAVLO_GENERATED};TAVLO_SOURCE=${PROJECT_SOURCE_DIR}/source")

# A script on the console (scripts/dolphin --script): its arguments, the
# image's copy with the script table, the trace ring, and whole games whose
# traces are tavlo-sim's.
set(script_env "${image_env};TAVLO_SCRIPT_TABLE=$<TARGET_FILE:tavlo-script-table>;TAVLO_SIM=$<TARGET_FILE:tavlo-sim>")
tavlo_dolphin_tests(test_script_play "" 600 "${script_env}")

# Every scenario test's script on the console, against tavlo-sim's trace.
# Unthrottled, the image plays some 75 s of console time a wall second
# (attract mode and games alike) and a run costs about 1.1 s besides (boot,
# stop, tavlo-sim's run): on a 15-core machine the whole corpus, 198 scripts
# and 10,360 s of console time, took 350 s of wall time and 260 s of CPU in
# one lane. That is well within the suite's budget on two cores, so CI
# plays them all, in two cases that ctest can run side by side: about 2.6
# minutes each on an idle machine, 4.5 minutes on two cores shared with
# the scenario tests and two busy loops (every trace still tavlo-sim's,
# no field missed: the image keeps time on the emulated clock). The limit
# is for a slow machine: -DTAVLO_CONSOLE_CORPUS_LONGEST=60 (seconds of
# console time) leaves the long attract-mode and won-game scripts to
# tavlo-sim and the window.
set(TAVLO_CONSOLE_CORPUS_LONGEST all CACHE STRING "The longest scenario script the console image plays in Dolphin, in seconds, or all")
tavlo_dolphin_tests(test_script_corpus "" 3600
  "${script_env};TAVLO_SCRIPT_CORPUS=${TAVLO_SCRIPT_CORPUS};TAVLO_CORPUS_LONGEST=${TAVLO_CONSOLE_CORPUS_LONGEST}"
  FIXTURES_REQUIRED script_corpus COST 1000)
