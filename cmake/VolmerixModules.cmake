# Every engine folder is its own static library, so a module and its tests build
# without the modules above it. Sources are picked up by glob: adding a file to
# a module needs no edit here.
function(volmerix_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  set(target volmerix_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src/engine)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src/engine)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
  endif()
endfunction()

# Seconds one engine or CLI test may take before CTest stops it as failed.
set(VOLMERIX_TEST_TIMEOUT 300)

# One GoogleTest executable per module folder under tests/engine.
function(volmerix_engine_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/engine/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE volmerix_${name} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    VOLMERIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VOLMERIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # A fault that makes a test spin must fail it, not stall the suite.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" TIMEOUT ${VOLMERIX_TEST_TIMEOUT})
endfunction()
