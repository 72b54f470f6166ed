# _gv_public_forms(<target> <INTERFACE|PUBLIC> <ui files>...)
# Runs uic over a folder's forms into gv_ui/<folder>/ui_<name>.h of the build
# tree, so that users include them by path like any header:
# "Panelwright/forms/ui_cgvtageditdlg.h".
function(_gv_public_forms name scope)
  if(NOT ARGN)
    return()
  endif()
  set(root ${PROJECT_BINARY_DIR}/gv_ui)
  set(headers)
  foreach(ui ${ARGN})
    get_filename_component(dir ${ui} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    get_filename_component(base ${ui} NAME_WE)
    set(out ${root}/${rel}/ui_${base}.h)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/${rel}
        COMMAND Qt5::uic -o ${out} ${ui}
        MAIN_DEPENDENCY ${ui} DEPENDS Qt5::uic
        COMMENT "uic ${rel}/${base}.ui"
        VERBATIM)
    list(APPEND headers ${out})
  endforeach()
  add_custom_target(${name}_uic DEPENDS ${headers})
  add_dependencies(${name} ${name}_uic)
  target_include_directories(${name} ${scope} ${root})
endfunction()

# gv_add_library(<name> [DIRS <sibling folders>...] [DEPS <targets>...] [PCH <headers>...])
# Builds one static library from every source in the calling folder (and in
# the DIRS folders, for classes that need each other). The include root is the
# project root, so headers are included as "kernel/geometry/gvprect.h"; the
# folder's forms (*.ui) give their users "<folder>/ui_<form>.h".
function(gv_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PCH;EXTRA" ${ARGN})
  # The tests' shared library (tests/CMakeLists.txt) links what the folder
  # found for itself.
  get_directory_property(here IMPORTED_TARGETS)
  foreach(dep ${ARG_DEPS})
    if(dep IN_LIST here)
      set_target_properties(${dep} PROPERTIES IMPORTED_GLOBAL TRUE)
    endif()
  endforeach()
  set(srcs)
  foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_DIRS})
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc ${dir}/*.ui)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$|\\.ui$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  set(uis ${srcs})
  list(FILTER uis INCLUDE REGEX "\\.ui$")
  if(NOT cpps)
    # A folder without sources yet still gives its dependants the include root.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    _gv_public_forms(${name} INTERFACE ${uis})
    set_property(GLOBAL APPEND PROPERTY GV_LIBRARIES ${name})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${ARG_EXTRA})
  set_property(GLOBAL APPEND PROPERTY GV_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  _gv_public_forms(${name} PUBLIC ${uis})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE <QtCore/QtGlobal> <QtCore/QString>
        <QtCore/QList> <QtCore/QVector> <QtCore/QDataStream> <QtCore/QMap>
        <QtCore/QByteArray> <QtCore/QVariant>)
  endif()
endfunction()

# gv_share_library(<static library>...)
# Names a static library of the tree that is not made by gv_add_library, so
# that the test build takes its objects into the tests' shared library too.
function(gv_share_library)
  set_property(GLOBAL APPEND PROPERTY GV_LIBRARIES ${ARGN})
endfunction()

# gv_test_link_libraries(<test target> <libraries>...)
# Links a test program with QtTest and the given libraries. In the test build
# (GV_TEST_SHARED) the tree's libraries among them are served by the shared
# library gv_test_libs (and gv_test_<library> for the two program libraries):
# a test then links in a moment instead of copying the static kernel into
# every one of several hundred programs.
function(gv_test_link_libraries name)
  set(libs)
  set(shared OFF)
  if(TARGET gv_test_libs)
    get_property(tree GLOBAL PROPERTY GV_LIBRARIES)
    foreach(lib ${ARGN})
      if(TARGET gv_test_${lib})
        list(APPEND libs gv_test_${lib})
      elseif(lib IN_LIST tree)
        set(shared ON)
      else()
        list(APPEND libs ${lib})
      endif()
    endforeach()
    if(shared)
      list(PREPEND libs gv_test_libs)
    endif()
  else()
    set(libs ${ARGN})
  endif()
  target_link_libraries(${name} PRIVATE ${GV_TEST_QT} ${libs})
  if(GV_TEST_LINKER)
    target_link_options(${name} PRIVATE -fuse-ld=${GV_TEST_LINKER})
  endif()
endfunction()

# Whether the tests that need fixed ports or machine-wide System V objects
# can each run in namespaces of their own here. Where they can, such tests run
# side by side; where not (or with GV_FIXEDPORTS_NO_NAMESPACE=1 at configure
# time), they hold CTest locks named after their ports and objects.
set(GV_TEST_NAMESPACES OFF)
if(NOT "$ENV{GV_FIXEDPORTS_NO_NAMESPACE}" STREQUAL "1")
  find_program(GV_UNSHARE unshare)
  find_program(GV_IP ip PATHS /usr/sbin /sbin)
  if(GV_UNSHARE AND GV_IP)
    execute_process(COMMAND ${GV_UNSHARE} -n -i true RESULT_VARIABLE unshare_result
        OUTPUT_QUIET ERROR_QUIET)
    if(unshare_result EQUAL 0)
      set(GV_TEST_NAMESPACES ON)
    endif()
  endif()
endif()

# gv_add_test(<name> [LIBS <targets>...] [SOURCES <extra files>...] [LABELS ...] [TIMEOUT s]
#             [PORTS <fixed loopback ports>...] [IPC <System V objects>...] [OWN_NETWORK])
# One QtTest case: <name>.cpp in the calling folder, registered with CTest and
# run under the offscreen platform. A test with PORTS runs in a network
# namespace of its own where it can (tests/fixedports.sh); one with IPC (names
# of the machine-wide objects it makes, e.g. sysv_runtime_rtdb) in an IPC
# namespace and a temporary folder of its own too. Where no namespace can be
# made, the ports and objects become the test's RESOURCE_LOCK; add further
# locks with set_property(TEST ... APPEND PROPERTY RESOURCE_LOCK ...).
# OWN_NETWORK runs a test that picks free loopback ports in a network
# namespace of its own too, so that no other program takes a port between
# the pick and the listen.
function(gv_add_test name)
  cmake_parse_arguments(ARG "OWN_NETWORK" "TIMEOUT" "LIBS;SOURCES;LABELS;PORTS;IPC" ${ARGN})
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  gv_test_link_libraries(${name} ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
      GV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      GV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_precompile_headers(${name} REUSE_FROM gv_test_pch)
  # A test's moc output is included by its source; the compilation unit moc
  # leaves beside it is empty and needs no precompiled header loaded.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(ARG_IPC)
    list(SORT ARG_IPC)
    string(REPLACE ";" " " ipc "${ARG_IPC}")
    string(REPLACE ";" " " ports "${ARG_PORTS}")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/fixedports.sh -i "${ipc}" "${ports}" $<TARGET_FILE:${name}>)
  elseif(ARG_PORTS OR ARG_OWN_NETWORK)
    string(REPLACE ";" " " ports "${ARG_PORTS}")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/fixedports.sh "${ports}" $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(timeout 120)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  # Sanitized code runs several times slower; the limit is a hang guard, not a
  # measure.
  if(GV_SANITIZE)
    math(EXPR timeout "${timeout} * ${GV_SANITIZE_TIME_FACTOR}")
  endif()
  # The slow tests are the ones given a longer time: started first, they do
  # not keep a run waiting at its end even before CTest has measured them.
  set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT ${timeout}
      COST ${timeout}
      LABELS "${ARG_LABELS}")
  if(ARG_IPC AND NOT GV_TEST_NAMESPACES)
    set(locks ${ARG_IPC})
    foreach(port ${ARG_PORTS})
      list(APPEND locks tcp${port})
    endforeach()
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

# gv_add_folder_tests(LIBS <targets>...)
# Registers every tst_*.cpp of the calling folder that no gv_add_test call
# above it has registered already.
function(gv_add_folder_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(t ${tests})
    string(REGEX REPLACE "\\.cpp$" "" name ${t})
    if(NOT TARGET ${name})
      gv_add_test(${name} LIBS ${ARG_LIBS})
    endif()
  endforeach()
endfunction()
