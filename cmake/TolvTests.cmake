# tolv_unit_tests(NAME LIBS <libs...> SOURCES <files...>
#                 [DEFINITIONS <definitions...>] [DEPENDS <targets...>])
# One GoogleTest program per folder, its cases registered with CTest one by
# one; built only with TOLV_TESTS. DEFINITIONS are compile definitions of the
# tests, DEPENDS targets built before them (what the tests read).
function(tolv_unit_tests name)
  if(NOT TOLV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "LIBS;SOURCES;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/base/unit_test_main.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  if(T_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  # A fatal storage error ends the process with exit code 0 through Halt, so
  # exit status alone would count a test cut short as passed: CTest must see
  # GoogleTest's own verdict.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test")
endfunction()
