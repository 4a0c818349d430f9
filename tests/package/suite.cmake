# The Debian package: scripts/package run once in a folder of the test's
# own, then its contents checked and the window it holds run under Xvfb.
if(TARGET tavlo)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME package.debian COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/package_test.py -v)
  set_tests_properties(package.debian PROPERTIES TIMEOUT 1800
    ENVIRONMENT "TAVLO_PACKAGE_TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-test;PYTHONDONTWRITEBYTECODE=1"
    # Among the longest: started first, even on a fresh build with no timings yet.
    COST 300)
endif()
