# Installable CMake package: find_package(plinthos) gives plinthos::plinthos.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS plinthos plinthosres morlkwlres plinthos_win plinthos_sdk plinthos_host
        EXPORT plinthosTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/plinthos DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The platform's interface headers under one folder of their own: include/plinthos/platform/win, ...
foreach(layer win sdk host)
    install(DIRECTORY platform/${layer}/include/
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/plinthos/platform)
endforeach()
install(EXPORT plinthosTargets NAMESPACE plinthos::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/plinthos)
export(EXPORT plinthosTargets NAMESPACE plinthos::
       FILE ${CMAKE_BINARY_DIR}/plinthosTargets.cmake)

file(WRITE ${CMAKE_BINARY_DIR}/plinthosConfig.cmake.in
     "@PACKAGE_INIT@\ninclude(\"\${CMAKE_CURRENT_LIST_DIR}/plinthosTargets.cmake\")\n")
configure_package_config_file(${CMAKE_BINARY_DIR}/plinthosConfig.cmake.in
    ${CMAKE_BINARY_DIR}/plinthosConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/plinthos)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/plinthosConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/plinthosConfig.cmake
              ${CMAKE_BINARY_DIR}/plinthosConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/plinthos)
