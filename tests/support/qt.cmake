# The test doubles of the desktop's boxes, the program's end and the help
# service, shared by the GUI and help tests; the program links none of them.
add_library(kelunor_test_support_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_doubles.cpp)
target_link_libraries(kelunor_test_support_qt PUBLIC kelunor_platform Qt6::Test GTest::gtest)
