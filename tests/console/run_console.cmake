# Runs the console host on a script with a fresh state folder and compares what it printed
# with the expected transcript (line endings normalised).
file(REMOVE_RECURSE ${STATE_DIR})
file(MAKE_DIRECTORY ${STATE_DIR})
execute_process(COMMAND ${HOST} --state ${STATE_DIR}
    INPUT_FILE ${SCRIPT}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "plinthos-host exited with ${result}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" actual "${actual}")
string(REPLACE "\r\n" "\n" expected "${expected}")
if(NOT actual STREQUAL expected)
    file(WRITE ${STATE_DIR}/actual.txt "${actual}")
    message(FATAL_ERROR "transcript differs from ${EXPECTED}; got ${STATE_DIR}/actual.txt:\n${actual}")
endif()
