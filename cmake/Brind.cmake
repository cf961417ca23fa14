# The build's two functions: every library of the tree is made by
# brind_library, every test program by brind_test.

# brind_library(<name> KIND <SHARED|STATIC> ROOT <include root> [PCH app]
#               [FOLDERS <folder>...] [HIDDEN] [DEPS <lib>...] [PRIVATE_DEPS <lib>...])
# The library of the .cpp files of its folders (an interface library while it
# has none), its include root public so that its headers are included by
# their library folder. PCH app: it and its tests take the precompiled
# header of the program's subsystems. HIDDEN: only what the headers mark as exported leaves
# the shared object. A folder's tests/ become a test program <name>_tests
# linking TEST_LIBS besides the library.
function(brind_library name)
  cmake_parse_arguments(L "HIDDEN" "KIND;ROOT;PCH" "FOLDERS;DEPS;PRIVATE_DEPS;TEST_LIBS" ${ARGN})
  if(NOT L_FOLDERS)
    set(L_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(src)
  set(tests)
  foreach(folder IN LISTS L_FOLDERS)
    if(NOT IS_ABSOLUTE ${folder})
      set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    endif()
    if(NOT IS_DIRECTORY ${folder})
      message(FATAL_ERROR "library ${name}: folder ${folder} does not exist")
    endif()
    file(GLOB folder_src CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB folder_tests CONFIGURE_DEPENDS ${folder}/tests/*.cpp)
    list(APPEND src ${folder_src})
    list(APPEND tests ${folder_tests})
  endforeach()
  if(src)
    add_library(${name} ${L_KIND} ${src})
    brind_unity(${name} ${src})
    target_include_directories(${name} PUBLIC ${L_ROOT})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    if(L_PRIVATE_DEPS)
      target_link_libraries(${name} PRIVATE ${L_PRIVATE_DEPS})
    endif()
    if(L_KIND STREQUAL "SHARED")
      # Every dependency is declared: a shared object links only with all
      # of its symbols resolved.
      if(NOT BRIND_SANITIZE AND NOT BRIND_FUZZ AND NOT BRIND_TSAN)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
      endif()
    endif()
    if(L_HIDDEN)
      set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(L_PCH)
      set_target_properties(${name} PROPERTIES BRIND_PCH_SET ${L_PCH})
    endif()
    brind_use_lib_pch(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${L_ROOT})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  if(BRIND_TEST_SOURCES)
    # A tree that runs only some tests (the thread-sanitizer tree) compiles
    # only their sources; a program left with none is not made.
    set(kept)
    foreach(test IN LISTS tests)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${test})
      if(relative IN_LIST BRIND_TEST_SOURCES)
        list(APPEND kept ${test})
      endif()
    endforeach()
    set(tests ${kept})
  endif()
  if(tests)
    brind_test(${name}_tests SOURCES ${tests} LIBS ${name} ${L_TEST_LIBS} PCH ${L_PCH})
  endif()
endfunction()

# The standard library's strings, streams, containers and smart pointers
# are parsed again in every unity group of every library: in a unity build
# they are parsed once, into one precompiled header that the libraries use
# (a quarter of a group's compile). A build of each source alone goes without,
# so that a source that lacks an include of its own still fails there.
# brind_use_lib_pch(<target> [SUFFIX <suffix> OPTIONS <compile option>...]):
# the target takes the precompiled header made as it is compiled (its
# symbols' visibility, and the options it has besides the tree's, named by
# the suffix).
function(brind_use_lib_pch target)
  cmake_parse_arguments(U "" "SUFFIX" "OPTIONS" ${ARGN})
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${BRIND_PCH_WARNINGS})
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  get_target_property(set ${target} BRIND_PCH_SET)
  if(NOT set)
    set(set lib)
  endif()
  set(name brind_${set}_pch)
  set(hidden)
  if(visibility STREQUAL "hidden")
    set(name brind_${set}_pch_hidden)
    set(hidden HIDDEN)
  endif()
  brind_lib_pch(${name}${U_SUFFIX} ${hidden} SET ${set} OPTIONS ${U_OPTIONS})
  set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${name}${U_SUFFIX})
endfunction()

# brind_lib_pch(<name> [HIDDEN] [OPTIONS <compile option>...]): the
# libraries' precompiled header, made by a library of that name compiled so
# (hidden symbols, the options): the compiler takes a precompiled header
# only under the options it was made with, so a library compiled otherwise
# uses one of its own.
function(brind_lib_pch name)
  cmake_parse_arguments(P "HIDDEN" "SET" "OPTIONS" ${ARGN})
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The libraries' precompiled header is made with this library.\n")
  endif()
  add_library(${name} STATIC ${source})
  target_compile_options(${name} PRIVATE ${P_OPTIONS} ${BRIND_PCH_WARNINGS})
  if(P_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_precompile_headers(${name} PRIVATE <algorithm> <cmath> <cstdint> <cstring> <functional> <list> <map> <memory>
                            <mutex> <set> <sstream> <string> <string_view> <unordered_map> <vector>)
  if(P_SET STREQUAL "app")
    brind_app_pch_headers(${name})
  endif()
endfunction()

# The program's subsystems and their tests all include the same platform
# headers (windows, strings, designs and their segments, the framework's
# controls), whose parsing was a third of an unoptimised group's compile:
# they are parsed once more into the subsystems' own precompiled header.
set(BRIND_APP_PCH_HEADERS
    <core/platform.h> <besko/PString.h> <besko/PQuantity.h> <win32/windows.h> <win32/dialog.h> <win32/controls.h>
    <kestrow/PStringResManager.h> <kestrow/PControl.h> <kestrow/PWindowObject.h> <kestrow/PComboBox.h>
    <kestrow/PEvent.h> <kestrow/PInputEvent.h> <kestrow/GDevice.h> <kestrow/GContext.h> <kestrow/PMessageBox.h>
    <hestor/PProfile.h> <corrith/corrith.h> <corrith/contexts.h> <corvane/PToolWin.h> <corvane/PMetaCmd.h>
    <corvane/PCommandLog.h> <fosmere/PDesign.h> <fosmere/PSelection.h> <fosmere/GenericSegment.h>
    <ostrane/ostrane.h> <tamsic/tamsic.h> <rastock/rastock.h> <mfc/CDataExchange.h>)
set(BRIND_APP_PCH_LIBS platform_core besko win32 kestrow hestor corrith corvane fosmere ostrane tamsic rastock mfc)
function(brind_app_pch_headers name)
  target_link_libraries(${name} PRIVATE ${BRIND_APP_PCH_LIBS})
  target_precompile_headers(${name} PRIVATE ${BRIND_APP_PCH_HEADERS})
endfunction()

# In a unity build a target's sources are compiled in groups, and the names
# each source keeps to itself meet there: scripts/unity-groups reads the
# sources and puts two that would clash into different groups. A source it
# misreads is listed in cmake/unity-exclusions.txt and compiled alone.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-exclusions.txt BRIND_UNITY_EXCLUSIONS REGEX "^[^#]")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(brind_unity target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    if(relative IN_LIST BRIND_UNITY_EXCLUSIONS)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      set_property(GLOBAL APPEND_STRING PROPERTY BRIND_UNITY_SOURCES "${target}\t${source}\n")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Groups the sources brind_unity collected, all in one reading.
function(brind_unity_groups)
  get_property(list GLOBAL PROPERTY BRIND_UNITY_SOURCES)
  if(NOT CMAKE_UNITY_BUILD OR NOT list)
    return()
  endif()
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT size)
    set(size 8)
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/unity-sources.txt "${list}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-groups ${size}
                          ${CMAKE_BINARY_DIR}/unity-sources.txt
                  OUTPUT_VARIABLE lines RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/unity-groups failed")
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line IN LISTS lines)
    if(line)
      string(REPLACE "\t" ";" fields "${line}")
      list(GET fields 0 target)
      list(GET fields 1 source)
      list(GET fields 2 group)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    endif()
  endforeach()
endfunction()

# Through a precompiled header the compiler no longer knows the standard
# library's inlined string copies as its own, and g++ 12 takes a literal
# appended to a temporary string for a copy out of bounds or overlapping;
# the sanitizer build checks the real bounds, and a library's sources
# compiled alone (without one) are still warned of.
set(BRIND_PCH_WARNINGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(BRIND_PCH_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# Every test source includes GoogleTest, the costliest header of the tree to
# parse, and most use the same few standard headers: they are parsed once,
# into one precompiled header that every test program uses. It is made by a
# program of its own compiled as the test programs are (the compiler takes a
# precompiled header only under the options it was made with).
function(brind_test_pch set)
  set(name brind_test_pch)
  if(set STREQUAL "app")
    set(name brind_app_test_pch)
  endif()
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "int main() { return 0; }\n")
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE GTest::gtest)
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0> ${BRIND_PCH_WARNINGS})
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <memory> <filesystem>
                            <fstream> <functional> <algorithm>)
  if(set STREQUAL "app")
    brind_app_pch_headers(${name})
    # Most app test groups also include the design and main windows and the
    # application (a fifth to a quarter of an unoptimised group's compile).
    # Only headers that need no definition from a target's own command line
    # can be here: the walks' headers read the samples' and the program's
    # paths from theirs.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/pellory/include
                               ${PROJECT_SOURCE_DIR}/broskel/include)
    target_precompile_headers(${name} PRIVATE <outlinewin/UnifiedWindow.h> <mainwin/MainWindow.h> <shell/MainApp.h>
                              <designwin/PchWin.h>)
  endif()
endfunction()

# One GoogleTest program per module, registered with CTest; every one links
# the test main of the platform layer.
function(brind_test name)
  cmake_parse_arguments(T "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  brind_unity(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testing_platform GTest::gtest)
  # A test's own code is not optimised: it runs once per case, and its
  # expanded assertions are the costliest sources of the tree to optimise
  # (-O1 cost them half as much again). The code under test keeps the
  # build's optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0> ${BRIND_PCH_WARNINGS})
  if(T_PCH STREQUAL "app" AND CMAKE_UNITY_BUILD)
    brind_test_pch(app)
    target_precompile_headers(${name} REUSE_FROM brind_app_test_pch)
  else()
    brind_test_pch(lib)
    target_precompile_headers(${name} REUSE_FROM brind_test_pch)
  endif()
  # The test list is read when CTest runs, not after each link: the
  # sanitizer tree never runs CTest (scripts/whole-programs lists the tests
  # itself), and there a list costs a sanitized start per program.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY BRIND_TEST_PROGRAMS ${name})
  set(bytes 0)
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${path})
      file(SIZE ${path} size)
      math(EXPR bytes "${bytes} + ${size}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY BRIND_TEST_BYTES_${name} ${bytes})
endfunction()

# With BRIND_TEST_SLICE set to k/n (k from 0 to n - 1), only the k-th of n
# slices of the test programs is built by default and listed: slices of
# about equal source size, each program, the largest first, dealt to the
# lightest slice. The sanitizer tree of a CI run builds and runs one slice,
# chosen by the commit, so that n commits in a row cover every program at
# the cost of one.
function(brind_test_slice programs_var)
  if(NOT DEFINED BRIND_TEST_SLICE OR BRIND_TEST_SLICE STREQUAL "" OR BRIND_TEST_SLICE STREQUAL "all")
    return()
  endif()
  if(NOT BRIND_TEST_SLICE MATCHES "^([0-9]+)/([1-9][0-9]*)$")
    message(FATAL_ERROR "BRIND_TEST_SLICE is k/n (k below n) or all, not ${BRIND_TEST_SLICE}")
  endif()
  set(slice ${CMAKE_MATCH_1})
  set(slices ${CMAKE_MATCH_2})
  if(NOT slice LESS slices)
    message(FATAL_ERROR "BRIND_TEST_SLICE is k/n (k below n) or all, not ${BRIND_TEST_SLICE}")
  endif()
  set(keyed)
  foreach(program IN LISTS ${programs_var})
    get_property(bytes GLOBAL PROPERTY BRIND_TEST_BYTES_${program})
    string(LENGTH "${bytes}" digits)
    math(EXPR pad "12 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND keyed "${zeros}${bytes}:${program}")
  endforeach()
  list(SORT keyed ORDER DESCENDING)
  math(EXPR last "${slices} - 1")
  foreach(i RANGE ${last})
    set(size${i} 0)
  endforeach()
  set(kept)
  foreach(entry IN LISTS keyed)
    string(REGEX REPLACE "^0*([0-9]*):.*$" "\\1" bytes "${entry}")
    string(REGEX REPLACE "^[0-9]*:" "" program "${entry}")
    if(bytes STREQUAL "")
      set(bytes 0)
    endif()
    set(lightest 0)
    foreach(i RANGE ${last})
      if(size${i} LESS size${lightest})
        set(lightest ${i})
      endif()
    endforeach()
    math(EXPR size${lightest} "${size${lightest}} + ${bytes}")
    if(lightest EQUAL slice)
      list(APPEND kept ${program})
    else()
      set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  list(LENGTH kept count)
  message(STATUS "Test programs of slice ${BRIND_TEST_SLICE}: ${count}")
  set(${programs_var} ${kept} PARENT_SCOPE)
endfunction()

# brind_test_paths(<target> <name> <path> ...): the paths of
# testing/platform/TestPaths.h that a test program uses, by name (generator
# expressions allowed), written into one small source of the program's own.
# Its other sources carry no path of the checkout, so they compile alike in
# every checkout and a compiler cache serves them from one to another.
function(brind_test_paths target)
  set(pairs ${ARGN})
  set(body "")
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND body "const char* const ${name} = \"${path}\";\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "// Written by the build: where this build's files lie.
#include \"testing/platform/TestPaths.h\"

namespace brind_test_paths {
${body}}  // namespace brind_test_paths
")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Writes the paths of every test program, one a line, to test-programs.txt
# in the build folder (scripts/test runs each whole in shuffled orders).
function(brind_list_test_programs)
  get_property(programs GLOBAL PROPERTY BRIND_TEST_PROGRAMS)
  brind_test_slice(programs)
  list(TRANSFORM programs REPLACE "(.+)" "$<TARGET_FILE:\\1>")
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs.txt CONTENT "${lines}\n")
endfunction()

# The folders a build list names, each of which must exist.
function(brind_require_folders)
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "build list names ${folder}, which does not exist in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()
