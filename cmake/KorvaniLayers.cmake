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

# The layers <layer> links, itself included, in no particular order.
function(_korvani_layer_closure layer out)
  set(_found "")
  set(_pending "${layer}")
  while(_pending)
    list(POP_FRONT _pending _current)
    if(_current IN_LIST _found)
      continue()
    endif()
    list(APPEND _found "${_current}")
    get_target_property(_links ${_current} LINK_LIBRARIES)
    foreach(_link IN LISTS _links)
      if(_link MATCHES "^korvani_" AND TARGET ${_link})
        list(APPEND _pending "${_link}")
      endif()
    endforeach()
  endwhile()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# korvani_link_program(<executable> <layer>)
# Links a program from the objects of <layer> and of every layer below it.
# Tests and tools link the layers' shared libraries; the program itself loads
# none of them, so the loader neither maps them nor resolves symbols between
# them as it starts, which was most of start-up's time before main(). The
# layers' libraries are still linked for their headers, definitions and the
# libraries they use publicly, and the libraries they use privately are
# linked here; --as-needed drops the layers' libraries, since the objects
# define everything they would. The program exports its symbols: the plugins it
# loads (korvani_add_program_plugin) run on its code.
function(korvani_link_program executable layer)
  target_link_libraries(${executable} PRIVATE ${layer})
  if(NOT KORVANI_SHARED_LAYERS)
    return()
  endif()
  _korvani_layer_closure(${layer} _layers)
  foreach(_layer IN LISTS _layers)
    target_sources(${executable} PRIVATE $<TARGET_OBJECTS:${_layer}>)
    # The libraries a layer uses privately do not reach its users.
    target_link_libraries(${executable} PRIVATE
        "$<FILTER:$<TARGET_PROPERTY:${_layer},LINK_LIBRARIES>,EXCLUDE,^korvani_>")
  endforeach()
  target_link_options(${executable} PRIVATE "LINKER:--as-needed")
  set_target_properties(${executable} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# The program's folder (src/app's build folder), where it looks for its
# plugins first.
set(KORVANI_PROGRAM_DIR "${CMAKE_BINARY_DIR}/src/app")

# korvani_add_program_plugin(<plugin>)
# The program's copy of a plugin library, <plugin>_program: the same objects,
# linked without our layers (the program that loads it has their code), into
# the program's folder. Tests load the plugin itself, which links the layers'
# libraries. Called where the plugin is made, so the libraries it uses are
# known there; the global property KORVANI_PROGRAM_PLUGINS lists them all.
function(korvani_add_program_plugin plugin)
  if(NOT KORVANI_SHARED_LAYERS OR NOT TARGET ${plugin})
    return()
  endif()
  add_library(${plugin}_program MODULE $<TARGET_OBJECTS:${plugin}>)
  set_target_properties(${plugin}_program PROPERTIES
      OUTPUT_NAME ${plugin}
      LIBRARY_OUTPUT_DIRECTORY "${KORVANI_PROGRAM_DIR}")
  target_link_libraries(${plugin}_program PRIVATE
      "$<FILTER:$<TARGET_PROPERTY:${plugin},LINK_LIBRARIES>,EXCLUDE,^korvani_>")
  set_property(GLOBAL APPEND PROPERTY KORVANI_PROGRAM_PLUGINS ${plugin}_program)
endfunction()
