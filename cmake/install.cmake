# Installation: the shared library (soname from the major version), the public headers, the
# exported target ledparam::ledparam for find_package(ledparam), and ledparam.pc for
# pkg-config. The Windows build also installs its import library and the .def file.
include(CMakePackageConfigHelpers)

install(TARGETS ledparam EXPORT ledparamTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/ledparam.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ledparam DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
if(WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/ledparam.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

set(LP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ledparam)
install(EXPORT ledparamTargets NAMESPACE ledparam:: DESTINATION ${LP_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ledparamConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ledparamConfig.cmake
                              INSTALL_DESTINATION ${LP_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ledparamConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ledparamConfig.cmake ${PROJECT_BINARY_DIR}/ledparamConfigVersion.cmake
        DESTINATION ${LP_CMAKE_DIR})

# pkg-config: the prefix is found from the .pc file's own place, so an install with
# "cmake --install --prefix" elsewhere stays usable.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(LP_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH LP_PC_UP "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
  string(REGEX REPLACE "/$" "" LP_PC_UP "${LP_PC_UP}")
  set(LP_PC_PREFIX "\${pcfiledir}/${LP_PC_UP}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(LP_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(LP_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(LP_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(LP_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/ledparam.pc.in ${PROJECT_BINARY_DIR}/ledparam.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ledparam.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
