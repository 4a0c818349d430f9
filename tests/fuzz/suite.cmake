# Fuzz targets for what comes from outside: tavlo-sim's script reader and
# options, the window program's options, and the build tools' readers of
# the console font, the ELF file, the DOL file, the banner picture and the
# disc image. libFuzzer needs clang, so they are a
# project of their own (CMakeLists.txt here), built with clang++ beside
# this build. Each runs for a bounded time from its seeds in seeds/; every
# input that once failed is kept in regressions/ and run as a test.
option(TAVLO_BUILD_FUZZ "Build and run the fuzz targets (needs clang with libFuzzer)" ON)
set(TAVLO_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the tests")
if(TAVLO_BUILD_FUZZ)
  find_program(TAVLO_FUZZ_CXX NAMES clang++-14 clang++ DOC "clang with libFuzzer, for the fuzz targets")
  if(NOT TAVLO_FUZZ_CXX)
    message(FATAL_ERROR "clang++ not found for the fuzz targets: install clang-14 (scripts/setup) or set TAVLO_BUILD_FUZZ=OFF")
  endif()
  include(ExternalProject)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
  ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${TAVLO_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DTAVLO_SOURCE=${PROJECT_SOURCE_DIR} -DTAVLO_GENERATED=${TAVLO_GENERATED}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    DEPENDS pictures console_font_data)

  foreach(target sim_script sim_options window_options psf_font elf dol banner_png disc_check)
    set(findings ${fuzz_dir}/findings/${target})
    file(MAKE_DIRECTORY ${fuzz_dir}/corpus/${target} ${findings})
    add_test(NAME fuzz.${target}
             COMMAND ${fuzz_dir}/fuzz_${target} -max_total_time=${TAVLO_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=1 -artifact_prefix=${findings}/
                     ${fuzz_dir}/corpus/${target} ${CMAKE_CURRENT_LIST_DIR}/seeds/${target}
             WORKING_DIRECTORY ${fuzz_dir})
    set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz TIMEOUT 300)
    file(GLOB regressions CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/regressions/${target}/*)
    if(regressions)
      add_test(NAME fuzz.${target}.regressions COMMAND ${fuzz_dir}/fuzz_${target} ${regressions}
               WORKING_DIRECTORY ${fuzz_dir})
      set_tests_properties(fuzz.${target}.regressions PROPERTIES LABELS fuzz)
    endif()
  endforeach()
endif()
