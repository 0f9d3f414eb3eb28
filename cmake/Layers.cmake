# One static library per source folder, and an include path that lets each
# library see only the folders it is declared to depend on.
#
# Every library gets its own include root under the build tree,
# <build>/layers/<target>/, holding a symbolic link to its own source folder
# only. A library's include path is its own root plus the roots of the
# libraries it links, so `#include "app/Form1.h"` from src/results/ finds no
# file and fails to compile: the layers are kept by the build, not by habit.
# tools/check-layers reads the sorvane_layer() calls in CMakeLists.txt to
# check the same rule, and that the declared graph has no cycle, without a
# build.

# sorvane_layer(<folder> [DEPENDS <folder>...])
#   <folder> is a folder directly under src/; the target is sorvane_<folder>.
#   A folder without sources (src/platform: interfaces) is an interface
#   library.
function(sorvane_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "DEPENDS")
  set(target sorvane_${folder})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})

  # The root is made again on each configure so a removed link goes too.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS ${source}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  foreach(dependency ${LAYER_DEPENDS})
    target_link_libraries(${target} ${scope} sorvane_${dependency})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SORVANE_LAYER_TARGETS ${target})
endfunction()
