# Fails when the shared library needs a symbol of a control face (the winsim, sdksim and
# hostsim namespaces) from its dynamic symbol table: the library must load in a host that has
# only the platform's interfaces.
execute_process(COMMAND ${NM} -D -C --undefined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(winsim|sdksim|hostsim)::[^\n]*" bad "${symbols}")
if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "the library needs control-face symbols:\n${text}")
endif()
message(STATUS "the library needs no control-face symbol")
