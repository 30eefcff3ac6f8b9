# Runs the console host on a script with a fresh state folder and compares what it printed
# with the expected transcript (line endings normalised). When <name>.rerun exists, the host
# runs a second time on it with the same state folder, and both outputs are compared. The
# last run must exit with the status in <name>.status (0 when there is none); earlier runs
# with 0.
file(REMOVE_RECURSE ${STATE_DIR})
file(MAKE_DIRECTORY ${STATE_DIR})
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(inputs ${SCRIPT})
if(EXISTS ${dir}/${name}.rerun)
    list(APPEND inputs ${dir}/${name}.rerun)
endif()
set(status 0)
if(EXISTS ${dir}/${name}.status)
    file(STRINGS ${dir}/${name}.status status LIMIT_COUNT 1)
endif()
list(LENGTH inputs runs)
set(run 0)
set(actual "")
foreach(input ${inputs})
    math(EXPR run "${run} + 1")
    set(wanted 0)
    if(run EQUAL runs)
        set(wanted ${status})
    endif()
    execute_process(COMMAND ${HOST} --state ${STATE_DIR}
        INPUT_FILE ${input}
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL wanted)
        message(FATAL_ERROR "plinthos-host exited with ${result}, not ${wanted}, on ${input}\n${errors}")
    endif()
    string(APPEND actual "${output}")
endforeach()
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" actual "${actual}")
string(REPLACE "\r\n" "\n" expected "${expected}")
if(NOT actual STREQUAL expected)
    file(WRITE ${STATE_DIR}/actual.txt "${actual}")
    message(FATAL_ERROR "transcript differs from ${EXPECTED}; got ${STATE_DIR}/actual.txt:\n${actual}")
endif()
