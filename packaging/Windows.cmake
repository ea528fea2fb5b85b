# Installing Quillon on Windows, and the portable zip and the NSIS installer
# that CPack makes from the same rules (scripts/windows). One folder holds
# everything: both programs, the Qt, cairo, pixman, zlib and GCC runtime DLLs
# they load, Qt's windows platform plugin and windows style, README.md, the
# licence, and the licences of the libraries (licenses); the programs find their plugins beside them, and the settings go to
# the registry, so the folder runs wherever it is unpacked.

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_package(PkgConfig REQUIRED)

install(TARGETS quillon quillon-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# Qt's plugins in the folders where Qt looks for them beside the program.
foreach(plugin platforms/QWindowsIntegrationPlugin styles/QWindowsVistaStylePlugin)
  get_filename_component(folder "${plugin}" DIRECTORY)
  get_filename_component(name "${plugin}" NAME)
  set(target Qt6::${name})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "The Windows build needs ${target} of the Qt built for Windows")
  endif()
  install(IMPORTED_RUNTIME_ARTIFACTS ${target} LIBRARY DESTINATION ${folder} RUNTIME DESTINATION ${folder})
endforeach()

# The folders of the DLLs: Qt's, cairo's and pixman's (from their packages'
# prefixes) and the compiler's runtime.
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin "${qt_core}" DIRECTORY)
pkg_get_variable(cairo_prefix cairo prefix)
pkg_get_variable(pixman_prefix pixman-1 prefix)
set(runtime_dirs "${qt_bin}" "${cairo_prefix}/bin" "${pixman_prefix}/bin")
foreach(dll libstdc++-6.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(dir "${dir}" REALPATH)
  list(APPEND runtime_dirs "${dir}")
endforeach()
list(APPEND runtime_dirs /usr/x86_64-w64-mingw32/lib)
list(REMOVE_DUPLICATES runtime_dirs)
set(QUILLON_WINDOWS_RUNTIME_DIRS "${runtime_dirs}" CACHE INTERNAL "Folders of the DLLs of the Windows programs")
find_program(QUILLON_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
install(CODE "
  set(QUILLON_RUNTIME_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(QUILLON_RUNTIME_DIRS \"${runtime_dirs}\")
  set(QUILLON_OBJDUMP \"${QUILLON_OBJDUMP}\")
  set(QUILLON_STRIP \"${CMAKE_STRIP}\")
  set(QUILLON_SIGN \"${CMAKE_CURRENT_SOURCE_DIR}/windows/sign\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/windows/RuntimeFiles.cmake\")
")

# ---- Licences of what the folder carries ----------------------------------------------
# The libraries in the folder, each with Debian's copyright file of the source
# package it was built from (the Windows libraries are built from the very
# versions installed on the build machine, scripts/windows-deps, so the host's
# copy of that file is theirs), and the licence texts those files refer to.
# licenses/README.txt says which file belongs to which DLL.
#   name of the file in licenses | Debian package whose copyright file it is
set(QUILLON_WINDOWS_LICENSES
  "Qt6|qt6-base-dev"
  "cairo|libcairo2"
  "pixman|libpixman-1-0"
  "zlib|libz-mingw-w64"
  "GCC-runtime|gcc-mingw-w64-x86-64-posix-runtime"
  "MinGW-w64-runtime|mingw-w64-common"
  "CLI11|libcli11-dev"
  "nlohmann-json|nlohmann-json3-dev")
set(versions "")
foreach(entry IN LISTS QUILLON_WINDOWS_LICENSES)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 package)
  set(file /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The Windows package needs ${file} (Debian's package ${package})")
  endif()
  install(FILES ${file} DESTINATION licenses RENAME ${name}.txt)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
    OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND versions "  ${name}.txt: Debian source package ${version}\n")
endforeach()
foreach(text Apache-2.0 GPL-2 GPL-3 LGPL-2 LGPL-2.1 LGPL-3)
  install(FILES /usr/share/common-licenses/${text} DESTINATION licenses RENAME ${text}.txt)
endforeach()
string(REGEX REPLACE "\n$" "" QUILLON_LICENSE_SOURCES "${versions}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/licenses-README.txt.in ${gen}/licenses/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${gen}/licenses/README.txt DESTINATION licenses)

# ---- The portable zip and the NSIS installer -----------------------------------------
# Debian's nsis builds the installer on Linux; its 64-bit stub and plugins
# (amd64-unicode) are used, since the 64-bit programs go into the 64-bit
# Program Files. An administrator installs for all users; anyone else (or an
# administrator with /CurrentUser) installs for themselves, without
# administrator rights, into %LOCALAPPDATA%\Programs (the installer asks for
# the highest rights the user has). The script is Quillon's own
# (windows/NSIS.template.in): it remembers the install folder, and its
# uninstaller keeps the users' settings.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "${QUILLON_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "quillon-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${QUILLON_PRODUCT_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${QUILLON_PRODUCT_NAME}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_EXECUTABLES quillon "${QUILLON_PRODUCT_NAME}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The installer's title and the Start menu folder.
set(CPACK_NSIS_PACKAGE_NAME "${QUILLON_PRODUCT_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${QUILLON_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n  RequestExecutionLevel highest")
set(CPACK_NSIS_INSTALLED_ICON_NAME quillon.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${QUILLON_WEB_SITE}")
set(CPACK_NSIS_CONTACT "${QUILLON_MAINTAINER}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN quillon.exe)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
if(QUILLON_ICO)
  set(CPACK_NSIS_MUI_ICON "${QUILLON_ICO}")
  set(CPACK_NSIS_MUI_UNIICON "${QUILLON_ICO}")
endif()
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/windows")
set(CPACK_QUILLON_COPYRIGHT "${QUILLON_COPYRIGHT}")
# The installer's file name says what it is: quillon-<version>-win64-setup.exe;
# it and its uninstaller are signed when a certificate is given.
set(CPACK_QUILLON_SIGN "${CMAKE_CURRENT_SOURCE_DIR}/windows/sign")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/windows/CPackOptions.cmake")
include(CPack)
