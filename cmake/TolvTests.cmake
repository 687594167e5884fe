# tolv_unit_tests(NAME LIBS <libs...> SOURCES <files...>)
# One GoogleTest program per folder, its cases registered with CTest one by one.
function(tolv_unit_tests name)
  cmake_parse_arguments(T "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/base/unit_test_main.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  # A fatal storage error ends the process with exit code 0 through Halt, so
  # exit status alone would count a test cut short as passed: CTest must see
  # GoogleTest's own verdict.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test")
endfunction()
