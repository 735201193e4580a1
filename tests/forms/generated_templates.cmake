# The interface templates are generated: tools/sprites/forms.py must write them exactly as
# they are committed, so a hand edit never gets lost on the next run of the generator.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME FormTemplates.MatchTheGenerator
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_forms_generated.py ${PROJECT_SOURCE_DIR})
set_tests_properties(FormTemplates.MatchTheGenerator PROPERTIES LABELS forms TIMEOUT 60)
