# One place that sets up every target of the tree alike.

set(PLINTHOS_WARNINGS -Wall -Wextra)

# plinthos_setup_target(<target> [ALIAS <name>])
#   C++20, the project's warnings as PRIVATE options, and a plinthos:: alias.
function(plinthos_setup_target target)
    cmake_parse_arguments(arg "" "ALIAS" "" ${ARGN})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE ${PLINTHOS_WARNINGS})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
        if(arg_ALIAS)
            add_library(plinthos::${arg_ALIAS} ALIAS ${target})
        else()
            add_library(plinthos::${target} ALIAS ${target})
        endif()
    endif()
endfunction()

# plinthos_add_platform_library(<name> INTERFACE_DIR <dir> CONTROL_DIR <dir> [DEPENDS ...])
#   A platform stand-in: a shared library whose interface headers are public, plus an
#   INTERFACE target <name>_control that adds the control-face headers. Only tests and
#   tools link the _control targets; the library never sees those headers.
function(plinthos_add_platform_library name)
    cmake_parse_arguments(arg "" "INTERFACE_DIR;CONTROL_DIR" "DEPENDS;SOURCES" ${ARGN})
    add_library(${name} SHARED ${arg_SOURCES})
    plinthos_setup_target(${name})
    target_include_directories(${name}
        PUBLIC $<BUILD_INTERFACE:${arg_INTERFACE_DIR}> $<INSTALL_INTERFACE:include>
        PRIVATE ${arg_CONTROL_DIR})
    foreach(dep ${arg_DEPENDS})
        # A stand-in may use the control faces of the layers below it, privately.
        target_link_libraries(${name} PUBLIC ${dep} PRIVATE ${dep}_control)
    endforeach()
    # Bare-name loads (dlopen without a path) search the caller's run path.
    set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
    add_library(${name}_control INTERFACE)
    target_include_directories(${name}_control INTERFACE ${arg_CONTROL_DIR})
    target_link_libraries(${name}_control INTERFACE ${name})
    add_library(plinthos::${name}_control ALIAS ${name}_control)
endfunction()

# plinthos_add_test(<name> SOURCES ... [LIBS ...])
#   A GoogleTest program registered with CTest, run in shuffled order.
function(plinthos_add_test name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    plinthos_setup_target(${name})
    target_link_libraries(${name} PRIVATE plinthos_test_support ${arg_LIBS})
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
endfunction()
