# Writes sorvane.desktop into the install folder at install time, when the
# folder's final place (CMAKE_INSTALL_PREFIX) is known. A staged install
# (DESTDIR) writes under DESTDIR but names the final place.
#
# Also runs on its own for tests:
#   cmake -DCMAKE_INSTALL_PREFIX=<folder> -P InstallDesktopEntry.cmake

include("${CMAKE_CURRENT_LIST_DIR}/DesktopEntryEscapes.cmake")

if(NOT CMAKE_INSTALL_PREFIX)
  message(FATAL_ERROR "InstallDesktopEntry.cmake needs CMAKE_INSTALL_PREFIX")
endif()
# The entry names the folder absolutely, as written (symbolic links kept).
set(sorvane_prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH sorvane_prefix NORMALIZE)
string(REGEX REPLACE "/+$" "" sorvane_prefix "${sorvane_prefix}")

sorvane_desktop_exec_argument(SORVANE_DESKTOP_EXEC "${sorvane_prefix}/sorvane")
sorvane_desktop_string(SORVANE_DESKTOP_TRYEXEC "${sorvane_prefix}/sorvane")
sorvane_desktop_string(SORVANE_DESKTOP_ICON "${sorvane_prefix}/sorvane.svg")

set(sorvane_entry "$ENV{DESTDIR}${sorvane_prefix}/sorvane.desktop")
message(STATUS "Installing: ${sorvane_entry}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/sorvane.desktop.in" "${sorvane_entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${sorvane_entry}")
