# The scripts' arguments, and the release's zip on a full disk, with
# stand-ins for the programs they run.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
tavlo_python_tests(${CMAKE_CURRENT_LIST_DIR} scripts_test script_cases)
foreach(case ${script_cases})
  add_test(NAME scripts.${case} COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/scripts_test.py -v ${case})
  set_tests_properties(scripts.${case} PROPERTIES TIMEOUT 180 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endforeach()
