# The application shell: main dialog, navigation bar, menu bar.
olv_add_test(test_shell_logic
  SOURCES shell/test_shell_logic.cpp shell/test_message_use.cpp
  LIBS olv_testsupport_state olv_shell)
# The page buttons of every flow as the install's layout files place them.
olv_add_test(test_flow_buttons
  SOURCES shell/test_flow_buttons.cpp
  LIBS olv_testsupport_state olv_shell GUI)
olv_add_test(test_shell_dialog
  SOURCES shell/test_main_dialog.cpp
  LIBS olv_shell olv_testsupport_pages GUI)

# Projects opened and created one after another in the main window with the
# program's pages: each as a fresh program shows, keeps and saves it.
# The LCD remotes' pages as well, where the build has them.
olv_add_test(test_project_switch
  SOURCES shell/test_project_switch.cpp
  LIBS ${OLV_REGISTERED_PAGES} olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# A project of a kind no page shows (tests/fixtures/protocoltype) refused with its message, the
# program left as it was, with the program's pages.
olv_add_test(test_unshown_kind
  SOURCES shell/test_unshown_kind.cpp
  LIBS ${OLV_REGISTERED_PAGES} olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# A project file's 8-bit text read in the code page the user chooses and kept on the first save,
# text that no reading fits and damaged values named at the opening, with the program's pages.
olv_add_test(test_project_text
  SOURCES shell/test_project_text.cpp
  LIBS ${OLV_REGISTERED_PAGES} olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# Install files damaged one at a time in a copy of the install (the standard protocols' setting.ini,
# the example's chip definition, the diagram's Config.ini), met by opening the NEC example or
# exporting its diagram: each named once with its place and fault, nothing taken from half of it.
# Both brands: each opens its own project file of the example.
olv_add_test(test_damaged_install
  SOURCES shell/test_damaged_install.cpp
  LIBS ${OLV_REGISTERED_PAGES} olv_keys_pages olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# One long session through every example of the brand in one main window, with
# damaged projects refused in between and the decode window over the simulated
# receiver board: the sanitizer pass's walk.
olv_add_test(test_long_session
  SOURCES shell/test_long_session.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_receiver_pages_register olv_receiver_pages olv_receiver_link_register olv_ui_start_pages
       olv_testsupport_pages GUI BRAND WALK)

# The language switched after each kind of edit on every page of each flow, and a page that
# cannot take the new texts: part of the sanitizer pass's walk.
olv_add_test(test_language_switch_after_edits
  SOURCES shell/test_language_switch_after_edits.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_pages GUI BRAND WALK)

# Every ordered pair of the brand's examples: each editor of each page of the first opened, the
# second opened over it, the languages switched; at the default and the least window size. Part
# of the sanitizer pass's walk.
olv_add_test(test_project_pairs_walk
  SOURCES shell/test_project_pairs_walk.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_editors GUI BRAND WALK)

# An editor of the air data-format page opened in one LCD project, another opened, the language
# switched (maker brand); the decode window closing with its project; a switch an editor cannot take.
# Part of the sanitizer pass's walk: what a closed project leaves behind is freed memory.
olv_add_test(test_closed_project_records
  SOURCES shell/test_closed_project_records.cpp
  LIBS olv_aircon_pages olv_receiver_pages olv_protocol_pages olv_ui_start_pages olv_testsupport_maker_pages
       GUI MAKER WALK)

# A project refused at its opening, over an open and modified project: that project, its page and
# its mark stay, and the page keeps the keyboard (real keys and clicks through the X server, the
# program's own message boxes and file dialog), with the program's pages.
olv_add_test(test_refused_open
  SOURCES shell/test_refused_open.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# Project files cut short: each shipped example of the brand cut at points across it, opened with
# the defaults or not at all, and its first save keeping it, with the program's pages.
olv_add_test(test_cut_projects
  SOURCES shell/test_cut_projects.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# Projects opened as a user opens them: a project the program made reopens without a word, with
# the program's pages.
olv_add_test(test_project_opening
  SOURCES shell/test_project_opening.cpp
  LIBS ${OLV_REGISTERED_PAGES} olv_ui_start_pages olv_testsupport_pages GUI BRAND)

# The real wheel over every value control of every page and editor of each of the brand's example
# flows, without a click, at the least window size and at 1366 x 768: nothing changes, nothing asks,
# the title keeps its mark, and an editor lower than its place scrolls instead.
olv_add_test(test_wheel_over_values
  SOURCES shell/test_wheel_over_values.cpp
  LIBS olv_protocol_pages_register olv_aircon_pages_register olv_lcd_pages_register olv_keys_pages_register
       olv_ui_start_pages olv_testsupport_editors GUI BRAND)
