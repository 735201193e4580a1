seatshuffle_test(forms_tests LABEL forms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BrokenLevelTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DialogFormsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FeedbackCuesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FocusAndBackTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FormBaseTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FormLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GameFormTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GuidanceTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFormTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PlaythroughTest.cpp
  DEPENDS seatshuffle_app platform_render test_support)
