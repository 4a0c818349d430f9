# The Debian package: scripts/package run once in a folder of the test's
# own, then its contents checked and the window it holds run under Xvfb.
if(TARGET tavlo)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME package.debian COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/package_test.py -v)
  set_tests_properties(package.debian PROPERTIES TIMEOUT 1800
    ENVIRONMENT "TAVLO_PACKAGE_TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}/package-test;PYTHONDONTWRITEBYTECODE=1"
    # Among the longest: started first, even on a fresh build with no timings yet.
    COST 300)
  # What the package ships, without building it: the man page against the
  # help, the licence, the home page only when set.
  add_test(NAME package.shipped_files COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/shipped_files_test.py -v)
  set_tests_properties(package.shipped_files PROPERTIES TIMEOUT 120 LABELS package
    ENVIRONMENT "TAVLO=$<TARGET_FILE:tavlo>;TAVLO_MAN_PAGE=${CMAKE_BINARY_DIR}/package/tavlo.6;PYTHONDONTWRITEBYTECODE=1")
endif()
