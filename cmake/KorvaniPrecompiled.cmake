# Precompiled headers: the Qt and standard headers that most sources include
# are parsed once per build instead of once per source file, which more than
# halves the time of a full build. Three copies serve every target: one for
# the layers without widgets, one for everything with widgets, and the
# tests' (with the test library).
#
# Only headers from outside the project go in here, so a source that forgets
# an include of ours still fails to build, and the layer check is untouched.
option(KORVANI_PRECOMPILED_HEADERS "Precompile the Qt and standard headers most sources include" ON)

set(KORVANI_PCH_CORE
    <algorithm> <functional> <memory> <optional> <utility> <variant>
    <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString>
    <QStringList> <QTimer> <QVariant>)
set(KORVANI_PCH_WIDGETS ${KORVANI_PCH_CORE}
    <QColor> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter>
    <QPushButton> <QScrollArea> <QVBoxLayout> <QWidget>)

# Whether `target` reaches Qt Widgets through what it links.
function(_korvani_links_widgets target out)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(_type ${_t} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_interface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_interface)
      list(APPEND _links ${_interface})
    endif()
    foreach(_l IN LISTS _links)
      if(_l MATCHES "^Qt6::Widgets$" OR _l MATCHES "^korvani_")
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The two hosts of the precompiled headers. Each is built with only the
# definitions every user of it has (Qt Core's, or Qt Widgets'); the extra
# ones a user adds (its export symbol, other Qt modules) are not read by
# these headers, so one precompiled copy serves every layer, tool and
# benchmark of its kind. The compiler refuses a copy that does not fit
# (-Winvalid-pch, an error).
if(KORVANI_PRECOMPILED_HEADERS)
  # A copy that does not fit is an error in every build, the sanitizers' too,
  # never a silent parse of every header again.
  if(NOT MSVC)
    add_compile_options(-Werror=invalid-pch)
  endif()
  add_library(korvani_pch_core STATIC "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
  target_link_libraries(korvani_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(korvani_pch_core PRIVATE ${KORVANI_PCH_CORE})
  add_library(korvani_pch_widgets STATIC "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
  target_link_libraries(korvani_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(korvani_pch_widgets PRIVATE ${KORVANI_PCH_WIDGETS})
endif()

# Lets `target` reuse the precompiled headers of its kind: the widgets set
# when it reaches Qt Widgets, else the core set.
function(korvani_precompile target)
  if(NOT KORVANI_PRECOMPILED_HEADERS)
    return()
  endif()
  _korvani_links_widgets(${target} _widgets)
  if(_widgets)
    target_precompile_headers(${target} REUSE_FROM korvani_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM korvani_pch_core)
  endif()
endfunction()

# Lets `target` use the precompiled headers of `host` (same flags and definitions).
function(korvani_precompile_like target host)
  if(KORVANI_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${host})
    _korvani_moc_list_without_pch(${target})
  endif()
endfunction()

# A program whose sources include their own moc output (a test's
# `#include "tst_x.moc"`) gets an empty list of moc files from AUTOMOC, and
# loading a precompiled header for it costs seconds of a build's processor
# time: it is compiled without one.
function(_korvani_moc_list_without_pch target)
  get_target_property(_dir ${target} BINARY_DIR)
  set_source_files_properties("${_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# korvani_precompile on every program and library defined in `folder` and
# the folders below it (benchmarks, tools, the worked example).
function(korvani_precompile_folder folder)
  get_property(_targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    get_target_property(_pch ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(_links ${_t} LINK_LIBRARIES)
    # Only what is built over Qt (a plain C++ program has other flags).
    if(_type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT _pch
       AND "${_links}" MATCHES "(^|;)(korvani_|Qt6::)")
      korvani_precompile(${_t})
      if(_type STREQUAL "EXECUTABLE")
        _korvani_moc_list_without_pch(${_t})
      endif()
    endif()
  endforeach()
  get_property(_subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subfolders)
    korvani_precompile_folder("${_sub}")
  endforeach()
endfunction()
