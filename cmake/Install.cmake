# The dist folder's data and the install layout.
#
# The program finds its data beside its own file (through /proc/self/exe on Linux), so the
# program folder stays whole. On Linux it goes to lib/olvanta under the prefix, started
# through a symbolic link in bin; the desktop entry, the icon and the project file's MIME
# type go under share, named as the program registers them for the user when it runs from a
# build folder, and the receiver board's udev rule goes to lib/udev/rules.d. On Windows the
# prefix is the program folder.

# The brand's project file type and program icon (its main window's, src/ui/resources).
if(OLV_BRAND STREQUAL "maker")
  set(OLV_PROJECT_TAG ov)
  set(OLV_PROGRAM_ICON ${CMAKE_SOURCE_DIR}/src/ui/resources/OlvantaIcon.png)
else()
  set(OLV_PROJECT_TAG lm)
  set(OLV_PROGRAM_ICON ${CMAKE_SOURCE_DIR}/src/ui/resources/LumoraIcon.png)
endif()
set(OLV_PROJECT_EXTENSION ${OLV_PROJECT_TAG}irprj)
set(OLV_PROJECT_MIME_TYPE application/x-olvanta-${OLV_PROJECT_TAG}irprjfile)

# The icon the user's file-type registration names (Images/Olvanta.png) is the brand's.
add_custom_target(dist_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/install ${OLV_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${OLV_PROGRAM_ICON} ${OLV_DIST_DIR}/Images/Olvanta.png
  COMMENT "Copying install data to dist")

# The circuit diagram's PDF fonts: ttfFont/kaiu.ttf (Traditional Chinese) and simsun.ttf (the other
# languages), copied from Debian's free CJK TrueType fonts (scripts/deps installs them).
find_file(OLV_KAI_FONT bkai00mp.ttf PATHS /usr/share/fonts/truetype/arphic-bkai00mp NO_DEFAULT_PATH)
find_file(OLV_SUNG_FONT gbsn00lp.ttf PATHS /usr/share/fonts/truetype/arphic-gbsn00lp NO_DEFAULT_PATH)
if(OLV_KAI_FONT AND OLV_SUNG_FONT)
  add_custom_target(dist_fonts ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OLV_DIST_DIR}/ttfFont
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OLV_KAI_FONT} ${OLV_DIST_DIR}/ttfFont/kaiu.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OLV_SUNG_FONT} ${OLV_DIST_DIR}/ttfFont/simsun.ttf
    COMMENT "Copying the diagram fonts to dist")
  install(FILES ${OLV_KAI_FONT} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/ttfFont RENAME kaiu.ttf)
  install(FILES ${OLV_SUNG_FONT} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/ttfFont RENAME simsun.ttf)
elseif(WIN32)
  # Elsewhere the two files are given as OLV_KAI_FONT and OLV_SUNG_FONT; without them the
  # diagram export names the missing font.
  message(WARNING "The diagram fonts are not given (OLV_KAI_FONT, OLV_SUNG_FONT): the PDF export will report them missing")
  add_custom_target(dist_fonts)
else()
  message(FATAL_ERROR "The diagram fonts (fonts-arphic-bkai00mp, fonts-arphic-gbsn00lp) are missing: run scripts/deps")
endif()

install(DIRECTORY install/ DESTINATION ${OLV_INSTALL_PROGRAM_DIR} PATTERN udev EXCLUDE)
install(FILES ${OLV_PROGRAM_ICON} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/Images RENAME Olvanta.png)

if(NOT WIN32)
  set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
  file(MAKE_DIRECTORY ${desktop_dir})
  file(CREATE_LINK ../${OLV_INSTALL_PROGRAM_DIR}/olvanta ${desktop_dir}/olvanta SYMBOLIC)
  configure_file(cmake/olvanta.desktop.in ${desktop_dir}/olvanta.desktop @ONLY)
  configure_file(cmake/olvanta.xml.in ${desktop_dir}/olvanta.xml @ONLY)

  install(FILES ${desktop_dir}/olvanta DESTINATION bin)
  install(FILES ${desktop_dir}/olvanta.desktop DESTINATION share/applications)
  install(FILES ${desktop_dir}/olvanta.xml DESTINATION share/mime/packages)
  install(FILES ${OLV_PROGRAM_ICON} DESTINATION share/icons/hicolor/32x32/apps RENAME olvanta.png)
  install(FILES install/udev/70-olvanta-receiver.rules DESTINATION lib/udev/rules.d)
endif()
