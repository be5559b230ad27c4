# The install tree a host builds against:
#   bin/      the DLLs (library, base layer, update-library stand-in)
#   lib/      import libraries, the WinMain library, lib/cmake/Orvale (the package,
#             with orvale_add_resources for Visual Studio resource scripts)
#   include/  the headers of the library and of the base layer, and afxres.rc
#   share/Orvale/  a starter skin and language a host can copy beside its executable
# A host does find_package(Orvale REQUIRED) and links Orvale::Orvale.
include(CMakePackageConfigHelpers)

add_library(Orvale INTERFACE)
target_link_libraries(Orvale INTERFACE Orvale71U OrvaleAfxMain)

install(TARGETS VUPDLL RUNTIME DESTINATION bin)
if(ORVALE_RUNTIME_DLLS)
    install(FILES ${ORVALE_RUNTIME_DLLS} DESTINATION bin)
endif()
install(TARGETS Orvale Orvale71U OrvaleAfx OrvaleAfxMain EXPORT OrvaleTargets
        RUNTIME DESTINATION bin
        LIBRARY DESTINATION bin
        ARCHIVE DESTINATION lib)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ ${CMAKE_SOURCE_DIR}/afx/include/ DESTINATION include
        FILES_MATCHING PATTERN "*.h" PATTERN "*.rc")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/Skin/Default DESTINATION share/Orvale/Skin
        PATTERN "*.py" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/demo/lang/English.lang DESTINATION share/Orvale/lang)

install(EXPORT OrvaleTargets NAMESPACE Orvale:: DESTINATION lib/cmake/Orvale)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/package/OrvaleConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/OrvaleConfig.cmake
                              INSTALL_DESTINATION lib/cmake/Orvale)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/OrvaleConfigVersion.cmake
                                 VERSION 7.1.0 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/OrvaleConfig.cmake ${CMAKE_BINARY_DIR}/package/OrvaleConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/cmake/package/OrvaleResources.cmake ${CMAKE_SOURCE_DIR}/cmake/package/OrvaleRcConvert.py
        DESTINATION lib/cmake/Orvale)
