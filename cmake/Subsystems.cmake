# One static library per subsystem folder, and one test executable per
# subsystem under tests/. Sources are picked up by glob so that adding a
# unit to a subsystem needs no edit here.

include(GoogleTest)

function(tav_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tav_${name} STATIC ${srcs})
  target_include_directories(tav_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tav_${name} PUBLIC tav_qt ${ARG_DEPS})
  target_precompile_headers(tav_${name} REUSE_FROM tav_pch)
endfunction()

function(tav_subsystem_tests name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(test_${name} ${srcs} ${support})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE tav_${name} Qt6::Test GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE TAV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(test_${name} REUSE_FROM tav_pch)
  # Every GoogleTest case is a CTest test of its own ("core.SqliteBook.X"):
  # it passes, fails and times out alone. The cases are listed when CTest
  # runs, not when the build links.
  gtest_discover_tests(test_${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8"
      TIMEOUT 120)
endfunction()
