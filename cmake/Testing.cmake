# qh_test(NAME LABELS label... SOURCES file... LIBS lib...)
# Builds one GoogleTest program and registers its tests with CTest under the
# given labels: unit (the code alone, on fixtures), flow (flows in-process
# through the real shell and its movie), e2e (the real executables, as the
# scenarios run them) or display (needs a virtual X server).
include(GoogleTest)
function(qh_test name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # GCC takes an assertion macro under a bare `if` for an ambiguous else,
  # though the macros guard against exactly that; clang does not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-dangling-else)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qh_bench(NAME SOURCES file... LIBS lib...)
function(qh_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds every subdirectory of the current source directory that has a CMakeLists.txt.
function(qh_add_subdirs)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(e ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${e} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${e}/CMakeLists.txt)
      add_subdirectory(${e})
    endif()
  endforeach()
endfunction()

# qh_test_needs(TARGET target...): builds the given targets (movies, tools)
# before the test program. Targets not defined in this build are left out.
function(qh_test_needs test)
  foreach(t ${ARGN})
    if(TARGET ${t})
      add_dependencies(${test} ${t})
    endif()
  endforeach()
endfunction()

# qh_scenario(NAME FILE): registers the player session FILE (a .qhs file in
# the source tree, or one written into the build tree at build time) as the
# e2e test NAME, run by tests/e2e/run_scenario.py through the real headless
# driver (which explains the scenario format).
function(qh_scenario name scenario)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME ${name}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/e2e/run_scenario.py
            --fixture-driver $<TARGET_FILE:quillhaven-script-fixtures>
            --fixture-assets ${CMAKE_BINARY_DIR}/tests/e2e-app
            --fixture-level-driver $<TARGET_FILE:quillhaven-script-fixture-level>
            --level-server $<TARGET_FILE:level-server> --levels ${CMAKE_BINARY_DIR}/levels
            $<TARGET_FILE:quillhaven-script> ${scenario})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 300)
endfunction()

# qh_scenarios(PREFIX): registers every *.qhs player session in the current
# source folder as an e2e test named PREFIX<name> (see qh_scenario). A
# scenario with a "#@ disabled REASON" line is kept, disabled.
function(qh_scenarios prefix)
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qhs)
  foreach(scenario ${scenarios})
    get_filename_component(name ${scenario} NAME_WE)
    qh_scenario(${prefix}${name} ${scenario})
    file(STRINGS ${scenario} disabled REGEX "^#@ disabled")
    if(disabled)
      set_tests_properties(${prefix}${name} PROPERTIES DISABLED TRUE)
    endif()
  endforeach()
endfunction()
