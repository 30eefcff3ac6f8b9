# Fails when the shared library's dynamic symbol table needs a symbol of a control face (the
# winsim, sdksim and hostsim namespaces): the library must load in a host that has only the
# platform's interfaces. Fails too when it exports an internal (a detail namespace or an
# anonymous one): only the exported families are visible.
execute_process(COMMAND ${NM} -D -C --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE needed RESULT_VARIABLE status)
execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY}
                OUTPUT_VARIABLE defined RESULT_VARIABLE status2)
if(NOT status EQUAL 0 OR NOT status2 EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(winsim|sdksim|hostsim)::[^\n]*" bad "${needed}")
string(REGEX MATCHALL "[^\n]*([^_]detail::|anonymous namespace)[^\n]*" internal "${defined}")
if(bad OR internal)
    list(JOIN bad "\n" text)
    list(JOIN internal "\n" text2)
    message(FATAL_ERROR "control-face symbols needed:\n${text}\ninternals exported:\n${text2}")
endif()
message(STATUS "the library needs no control-face symbol and exports no internal")
