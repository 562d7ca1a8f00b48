# The start pages: recent projects, example lists, global selection, new project.
olv_add_test(test_pages_logic
  SOURCES pages/test_page_logic.cpp
  LIBS olv_testsupport_state olv_pages)
# Linked with the object library that registers the pages, as the program is.
olv_add_test(test_pages_gui
  SOURCES pages/test_start_pages.cpp pages/test_selection_pages.cpp pages/test_texts_and_sizes.cpp
  LIBS olv_pages olv_ui_start_pages olv_testsupport_pages GUI)


# The main window on a display of 1366 x 768 (scripts/xvfb-exec reads the screen from the environment).
add_executable(test_pages_small_screen pages/test_small_screen.cpp)
target_link_libraries(test_pages_small_screen PRIVATE olv_pages olv_ui_start_pages olv_testsupport olv_testsupport_pages
                      olv_testsupport_gui olv_test_folders_${OLV_BRAND} GTest::gtest GTest::gmock)
olv_test_code(test_pages_small_screen)
olv_use_own_display(test_pages_small_screen)
gtest_discover_tests(test_pages_small_screen
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES LABELS gui TIMEOUT 120 ENVIRONMENT OLV_XVFB_SCREEN=1366x768x24)

# Every page and editor of each development mode's flow in each language, at the window's least
# size, sizes between and 1366 x 768: no control over another or out of sight, each view at its top.
olv_add_test(test_every_view
  SOURCES pages/test_every_view.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_editors GUI BRAND TIMEOUT 1800)
