# Runs twrc on SCRIPT, in the working directory so that the files the script
# names are found beside it, and compares the source it writes (OUT) with
# GOLDEN byte for byte. With TW_REGENERATE_GOLDEN=1 in the environment the
# golden file is rewritten instead; review the difference before committing.
execute_process(COMMAND ${TWRC} -o ${OUT} --depfile ${OUT}.d ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "twrc refused ${SCRIPT}: ${errors}")
endif()
if("$ENV{TW_REGENERATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${OUT} ${GOLDEN})
  return()
endif()
file(READ ${OUT} written)
file(READ ${GOLDEN} expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "twrc's output for ${SCRIPT} differs from its golden file: diff ${GOLDEN} ${OUT}")
endif()
