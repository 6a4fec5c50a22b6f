# Runs a first program (PROGRAM) in an empty FOLDER and compares its standard
# output with EXPECTED; fails on another exit code or any other output.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${PROGRAM} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE code
                OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 50)
file(READ ${EXPECTED} expected)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${code}\n${output}${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${output}\ninstead of\n${expected}${errors}")
endif()
file(REMOVE_RECURSE ${FOLDER})
message(STATUS "${PROGRAM}: as expected\n${output}")
