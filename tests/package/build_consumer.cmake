# Builds and runs the consumer against the package in PACKAGE_DIR, or, with INSTALL_FROM, against
# that build tree installed into a fresh prefix first.
file(REMOVE_RECURSE ${BINARY})
if(INSTALL_FROM)
    set(prefix ${BINARY}-prefix)
    file(REMOVE_RECURSE ${prefix})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${INSTALL_FROM} --prefix ${prefix}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "installing the library failed:\n${output}")
    endif()
    set(PACKAGE_DIR ${prefix}/lib/cmake/plinthos)
    if(NOT EXISTS ${PACKAGE_DIR})
        set(PACKAGE_DIR ${prefix}/lib64/cmake/plinthos)
    endif()
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
            -Dplinthos_DIR=${PACKAGE_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the consumer failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the consumer failed:\n${output}")
endif()
execute_process(COMMAND ${BINARY}/consumer
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer failed (${result}):\n${output}")
endif()
