# The application is built as layers, one library each, each linking only the
# layers below it:
#
#   core  ->  platform  ->  domain  ->  services  ->  providers  ->  widgets
#         ->  features (one library per feature folder)  ->  app
#
# korvani_add_layer(<target> FOLDER <folder below src/> [DEPENDS <layer>...]
#                   SOURCES <file>...)
# creates the library <target> from the folder's sources and links the
# layers it names (publicly, so their headers come along). A file may include
# headers of its own layer and of the layers it depends on, directly or
# through them; tests/check_layers.py reads the table written here and fails
# on any other include, and shared layers are linked with --no-undefined, so
# a call into a layer above fails to link.
#
# Shared libraries by default where the platform allows it (every test and
# tool then links the layers instead of carrying its own copy); static where
# KORVANI_SHARED_LAYERS is OFF or on Windows.
if(WIN32)
  set(_korvani_shared_default OFF)
else()
  set(_korvani_shared_default ON)
endif()
option(KORVANI_SHARED_LAYERS "Build the layers as shared libraries" ${_korvani_shared_default})

set_property(GLOBAL PROPERTY KORVANI_LAYER_TABLE "")

function(korvani_add_layer target)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPENDS;SOURCES" ${ARGN})
  if(NOT ARG_FOLDER)
    message(FATAL_ERROR "korvani_add_layer(${target}): FOLDER is required")
  endif()
  if(KORVANI_SHARED_LAYERS)
    add_library(${target} SHARED ${ARG_SOURCES})
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
    # Tests and tools find the layers next to them without an installed copy.
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC "${KORVANI_SOURCE_ROOT}")
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
  set_property(TARGET ${target} PROPERTY KORVANI_LAYER_FOLDER "${ARG_FOLDER}")
  set(_line "${target} ${ARG_FOLDER}")
  foreach(_dep IN LISTS ARG_DEPENDS)
    string(APPEND _line " ${_dep}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KORVANI_LAYER_TABLE "${_line}")
endfunction()

# Writes the table of layers (target, folder, the layers it depends on) for
# tests/check_layers.py.
function(korvani_write_layer_table file)
  get_property(_table GLOBAL PROPERTY KORVANI_LAYER_TABLE)
  string(REPLACE ";" "\n" _text "${_table}")
  file(GENERATE OUTPUT "${file}" CONTENT "${_text}\n")
endfunction()
