seatshuffle_test(platform_procedure_tests LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProcedureTest.cpp
  DEPENDS platform_framework_procedure)
