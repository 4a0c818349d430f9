# tavlo_python_tests(DIRECTORY MODULE VAR): the tests of a Python unittest
# module (Class.test_method), as unittest itself finds them; the build is
# configured again when the module changes.
function(tavlo_python_tests directory module var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/list_python_tests.py ${directory} ${module}
    OUTPUT_VARIABLE names ERROR_VARIABLE error RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR names STREQUAL "")
    message(FATAL_ERROR "No tests found in ${directory}/${module}.py: ${error}")
  endif()
  string(REPLACE "\n" ";" names "${names}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${directory}/${module}.py)
  set(${var} ${names} PARENT_SCOPE)
endfunction()
