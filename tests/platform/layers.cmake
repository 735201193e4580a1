# The layers: every #include of src/ and tools/ against the table in layers/LayerRules.txt,
# and the same table against a small tree of wrong includes, which it must catch exactly.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(layers_dir ${CMAKE_CURRENT_LIST_DIR}/layers)
add_test(NAME layers_of_the_tree
  COMMAND Python3::Interpreter ${layers_dir}/check_layers.py ${PROJECT_SOURCE_DIR}
          ${layers_dir}/LayerRules.txt)
add_test(NAME layers_catch_wrong_includes
  COMMAND Python3::Interpreter ${layers_dir}/check_layers.py ${layers_dir}/fixture
          ${layers_dir}/LayerRules.txt --expect ${layers_dir}/fixture/expected.txt)
set_tests_properties(layers_of_the_tree layers_catch_wrong_includes PROPERTIES LABELS platform)
