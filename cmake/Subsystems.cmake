# One static library per subsystem folder, and one test executable per
# subsystem under tests/. Sources are picked up by glob so that adding a
# unit to a subsystem needs no edit here.

include(GoogleTest)

function(tav_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  # The folder's document-kind registrations are not in its library but in
  # tav_kind_rows (tav_kind_rows_objects below).
  list(FILTER srcs EXCLUDE REGEX "KindRows\\.cpp$")
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tav_${name} STATIC ${srcs})
  target_include_directories(tav_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tav_${name} PUBLIC tav_qt ${ARG_DEPS})
  target_precompile_headers(tav_${name} REUSE_FROM tav_pch)
  # Each unit includes its own moc output, so the list of the rest is
  # (nearly) empty and needs no precompiled header: loading it would cost
  # several seconds of a first start for every folder.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tav_${name}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(TAV_TEST_SANITIZER)
    # The same subsystem for the sanitizer run, on the sanitized ones below.
    list(TRANSFORM ARG_DEPS REPLACE "^tav_(.+)$" "tav_\\1_asan")
    add_library(tav_${name}_asan STATIC EXCLUDE_FROM_ALL ${srcs})
    target_include_directories(tav_${name}_asan PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(tav_${name}_asan PUBLIC tav_qt_asan ${ARG_DEPS})
    target_precompile_headers(tav_${name}_asan REUSE_FROM tav_pch_asan)
    set_target_properties(tav_${name}_asan PROPERTIES UNITY_BUILD_BATCH_SIZE ${TAV_TEST_UNITY_BATCH_SIZE})
    # The headers' moc output is the ordinary subsystem's, compiled here
    # with the sanitizers, rather than moc run over them a second time: the
    # units include theirs ("moc_<unit>.cpp"), the rest is in the list.
    target_include_directories(tav_${name}_asan PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tav_${name}_autogen/include)
    set(mocs ${CMAKE_CURRENT_BINARY_DIR}/tav_${name}_autogen/mocs_compilation.cpp)
    set_source_files_properties(${mocs} PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(tav_${name}_asan PRIVATE ${mocs})
    set_target_properties(tav_${name}_asan PROPERTIES AUTOMOC OFF)
    add_dependencies(tav_${name}_asan tav_${name}_autogen)
  endif()
endfunction()

# The document kinds' registrations, each business folder's
# src/<folder>/<Folder>KindRows.cpp: one object library, since a static
# library would lose them (nothing names their registration objects). They
# read the product and their folder's kind headers (<Kind>Kind.h, written
# whole in the header over the product and below), and every program that
# reads the kind registry links them: the program, the test programs from
# the product up and the benches on the product.
function(tav_kind_rows_objects)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/*KindRows.cpp)
  add_library(tav_kind_rows OBJECT ${srcs})
  target_include_directories(tav_kind_rows PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tav_kind_rows PRIVATE tav_qt)
  target_precompile_headers(tav_kind_rows REUSE_FROM tav_pch)
  set_target_properties(tav_kind_rows PROPERTIES AUTOMOC OFF)
endfunction()

# The folders, lowest first, and those whose document kinds register their
# classes from the kinds' own files (TKindClassRegistration objects, which
# nothing names, so that a static library would leave them out).
set(TAV_FOLDERS platform core data grid shell product basic hosts sales financing crm reports)
set(TAV_KIND_FOLDERS hosts sales financing crm)

# The document kinds linked into `target`, which links the folders up to
# `top`: the kinds' registrations (tav_kind_rows) and, whole, the libraries
# of the kind folders up to `top` (tav_<folder><suffix>; the optional third
# argument is the suffix, "_asan" for the sanitized ones).
function(tav_link_kinds target top)
  set(suffix "${ARGN}")
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:tav_kind_rows>)
  list(FIND TAV_FOLDERS ${top} topIndex)
  set(whole "")
  foreach(folder ${TAV_KIND_FOLDERS})
    list(FIND TAV_FOLDERS ${folder} index)
    if(NOT index GREATER topIndex)
      list(APPEND whole "$<TARGET_FILE:tav_${folder}${suffix}>")
    endif()
  endforeach()
  if(whole)
    list(JOIN whole "," files)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,${files},--no-whole-archive")
  endif()
endfunction()

# The test code of `folder` compiled into the object library `target`.
function(tav_test_objects target folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  target_sources(${target} PRIVATE ${srcs})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE tav_qt Qt6::Test GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE TAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${TAV_TEST_COMPILE_FLAGS})
  target_precompile_headers(${target} REUSE_FROM tav_pch_tests)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TAV_TEST_UNITY_BATCH_SIZE})
endfunction()

# A test program of the objects of tests/<name> on `library`, its cases
# registered with CTest as "<prefix><Suite>.<Case>".
function(tav_test_program program name library prefix timeout labels)
  add_executable(${program} EXCLUDE_FROM_ALL $<TARGET_OBJECTS:test_${name}_objects>
                 $<TARGET_OBJECTS:tav_test_support>)
  target_link_libraries(${program} PRIVATE ${library} Qt6::Test GTest::gtest GTest::gmock)
  set_target_properties(${program} PROPERTIES AUTOMOC OFF)  # its objects are moc'ed already
  if(name IN_LIST TAV_KIND_ROW_READERS)
    if(library MATCHES "_asan$")
      tav_link_kinds(${program} ${name} _asan)
    else()
      tav_link_kinds(${program} ${name})
    endif()
  endif()
  # Linked at a fixed address: a position-independent test program has its
  # two million pointers (the sanitizers' tables most of them) relocated by
  # the loader at every start, a third of what a short case costs. The code
  # is compiled position-independent as Qt requires, so that its addresses of
  # Qt's functions are still Qt's own.
  target_link_options(${program} PRIVATE -no-pie)
  # Every GoogleTest case is a CTest test of its own ("core.SqliteBook.X"):
  # it passes, fails and times out alone. The cases are listed when CTest
  # runs, not when the build links. The module hands the properties on as
  # one list, so each value must be a single item (a second variable in
  # ENVIRONMENT would take the place of a property name).
  gtest_discover_tests(${program}
    TEST_PREFIX "${prefix}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "LANG=set:C.UTF-8"
      TIMEOUT ${timeout}
      LABELS ${labels})
  # The whole program once more, all its cases in one process, as a developer
  # runs it by hand: what one case registers or leaves behind must not change
  # the next (tests/support/ScopedRegistrations.h). Its cost puts it first in
  # the queue, so that the longest run overlaps the cases, and the longest
  # programs before the shorter ones (a fresh build has no times of its own
  # yet: the seconds of a sanitized run on two processors), so that no long
  # one starts last. Its limit leaves room for a busy machine: two test runs
  # at once beside another busy program on two processors took the sanitized
  # product program 1300 s.
  set(seconds product 250 crm 220 data 150 hosts 130 grid 125 reports 100 sales 95 shell 55 platform 47 basic 33 core 25
      financing 22)
  list(FIND seconds ${name} at)
  set(cost 100000)
  if(at GREATER_EQUAL 0)
    math(EXPR at "${at} + 1")
    list(GET seconds ${at} own)
    math(EXPR cost "100000 + ${own} * 100")
  endif()
  add_test(NAME ${prefix}whole COMMAND ${program} --gtest_brief=1)
  set_tests_properties(${prefix}whole PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "LANG=set:C.UTF-8"
    TIMEOUT 3000
    COST ${cost}
    LABELS ${labels})
endfunction()

function(tav_subsystem_tests name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # Compiled once, for the ordinary test program and the sanitized one.
  add_library(test_${name}_objects OBJECT EXCLUDE_FROM_ALL)
  tav_test_objects(test_${name}_objects ${CMAKE_SOURCE_DIR}/tests/${name})
  set(timeout 120)
  if(TAV_SANITIZE)
    set(timeout 300)  # the whole tree runs several times slower
  endif()
  tav_test_program(test_${name} ${name} tav_${name} "${name}." ${timeout} ordinary)
  set_target_properties(test_${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
  add_dependencies(tav_tests test_${name})
  if(TAV_TEST_SANITIZER)
    tav_test_program(test_${name}_asan ${name} tav_${name}_asan "sanitizer.${name}." 300 sanitizer)
    add_dependencies(tav_sanitizer_tests test_${name}_asan)
  endif()
endfunction()
