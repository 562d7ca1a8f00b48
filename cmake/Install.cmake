# The dist folders' data and the install layout.
#
# The program finds its data beside its own file (through /proc/self/exe on Linux), so the
# program folder stays whole. On Linux it goes to lib/olvanta under the prefix, started
# through a symbolic link in bin; the desktop entry, the icon and the project file's MIME
# type go under share, named as the program registers them for the user when it runs from a
# build folder, and the receiver board's udev rule goes to lib/udev/rules.d. On Windows the
# prefix is the program folder.
#
# The build folder installs its own brand's program (dist/); <build>/<other brand> holds the
# other brand's program folder (dist/) and installs it: cmake --install <build>/<other brand>.

# A brand's project file type and program icon (its main window's, src/ui/resources).
function(olv_brand_files brand)
  if(brand STREQUAL "maker")
    set(tag ov)
    set(OLV_PROGRAM_ICON ${CMAKE_SOURCE_DIR}/src/ui/resources/OlvantaIcon.png PARENT_SCOPE)
  else()
    set(tag lm)
    set(OLV_PROGRAM_ICON ${CMAKE_SOURCE_DIR}/src/ui/resources/LumoraIcon.png PARENT_SCOPE)
  endif()
  set(OLV_PROJECT_EXTENSION ${tag}irprj PARENT_SCOPE)
  set(OLV_PROJECT_MIME_TYPE application/x-olvanta-${tag}irprjfile PARENT_SCOPE)
endfunction()

# The circuit diagram's PDF fonts: ttfFont/kaiu.ttf (Traditional Chinese) and simsun.ttf (the other
# languages), copied from Debian's free CJK TrueType fonts (scripts/deps installs them).
find_file(OLV_KAI_FONT bkai00mp.ttf PATHS /usr/share/fonts/truetype/arphic-bkai00mp NO_DEFAULT_PATH)
find_file(OLV_SUNG_FONT gbsn00lp.ttf PATHS /usr/share/fonts/truetype/arphic-gbsn00lp NO_DEFAULT_PATH)
if(NOT (OLV_KAI_FONT AND OLV_SUNG_FONT))
  if(WIN32)
    # Elsewhere the two files are given as OLV_KAI_FONT and OLV_SUNG_FONT; without them the
    # diagram export names the missing font.
    message(WARNING "The diagram fonts are not given (OLV_KAI_FONT, OLV_SUNG_FONT): the PDF export will report them missing")
  else()
    message(FATAL_ERROR "The diagram fonts (fonts-arphic-bkai00mp, fonts-arphic-gbsn00lp) are missing: run scripts/deps")
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/BrandData.cmake)

# The targets that fill a brand's program folder: <data> copies the install data of the brand
# (BrandData.cmake) and the brand's icon, which the user's file-type registration names
# (Images/Olvanta.png); <fonts> copies the diagram fonts.
function(olv_program_folder brand folder data fonts)
  olv_brand_files(${brand})
  add_custom_target(${data} ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/install -DDESTINATION=${folder} -DBRAND=${brand}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyInstallData.cmake
    COMMAND ${CMAKE_COMMAND} -E copy ${OLV_PROGRAM_ICON} ${folder}/Images/Olvanta.png
    COMMENT "Copying install data to ${folder}")
  if(OLV_KAI_FONT AND OLV_SUNG_FONT)
    add_custom_target(${fonts} ALL
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/ttfFont
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OLV_KAI_FONT} ${folder}/ttfFont/kaiu.ttf
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OLV_SUNG_FONT} ${folder}/ttfFont/simsun.ttf
      COMMENT "Copying the diagram fonts to ${folder}")
  else()
    add_custom_target(${fonts})
  endif()
endfunction()

olv_program_folder(${OLV_BRAND} ${OLV_DIST_DIR} dist_data dist_fonts)

# The other brand's program folder also takes copies of the libraries the program loads at run time.
set(other_dist ${OLV_OTHER_BRAND_DIR}/dist)
olv_program_folder(${OLV_OTHER_BRAND} ${other_dist} dist_data_${OLV_OTHER_BRAND} dist_fonts_${OLV_OTHER_BRAND})
get_property(runtime_libraries GLOBAL PROPERTY OLV_RUNTIME_LIBRARIES)
set(copies "")
foreach(library IN LISTS runtime_libraries)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> ${other_dist})
endforeach()
add_custom_target(dist_libraries_${OLV_OTHER_BRAND} ALL ${copies}
  COMMENT "Copying the run-time libraries to ${other_dist}")
if(runtime_libraries)
  add_dependencies(dist_libraries_${OLV_OTHER_BRAND} ${runtime_libraries})
endif()

# The install rules of a brand's program (target), in the folder that calls it.
function(olv_install_program brand program)
  olv_brand_files(${brand})
  install(TARGETS ${program} RUNTIME DESTINATION ${OLV_INSTALL_PROGRAM_DIR})
  olv_brand_exclude_arguments(${brand} excludes)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/install/ DESTINATION ${OLV_INSTALL_PROGRAM_DIR} PATTERN udev EXCLUDE
          ${excludes})
  install(FILES ${OLV_PROGRAM_ICON} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/Images RENAME Olvanta.png)
  if(OLV_KAI_FONT AND OLV_SUNG_FONT)
    install(FILES ${OLV_KAI_FONT} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/ttfFont RENAME kaiu.ttf)
    install(FILES ${OLV_SUNG_FONT} DESTINATION ${OLV_INSTALL_PROGRAM_DIR}/ttfFont RENAME simsun.ttf)
  endif()

  if(NOT WIN32)
    set(desktop_dir ${CMAKE_CURRENT_BINARY_DIR}/desktop)
    file(MAKE_DIRECTORY ${desktop_dir})
    file(CREATE_LINK ../${OLV_INSTALL_PROGRAM_DIR}/olvanta ${desktop_dir}/olvanta SYMBOLIC)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/olvanta.desktop.in ${desktop_dir}/olvanta.desktop @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/olvanta.xml.in ${desktop_dir}/olvanta.xml @ONLY)

    install(FILES ${desktop_dir}/olvanta DESTINATION bin)
    install(FILES ${desktop_dir}/olvanta.desktop DESTINATION share/applications)
    install(FILES ${desktop_dir}/olvanta.xml DESTINATION share/mime/packages)
    install(FILES ${OLV_PROGRAM_ICON} DESTINATION share/icons/hicolor/32x32/apps RENAME olvanta.png)
    install(FILES ${CMAKE_SOURCE_DIR}/install/udev/70-olvanta-receiver.rules DESTINATION lib/udev/rules.d)
  endif()
endfunction()

# The build folder installs its own brand; its whole install leaves out the other brand's folder.
olv_install_program(${OLV_BRAND} olvanta)
add_subdirectory(cmake/other-brand ${OLV_OTHER_BRAND_DIR} EXCLUDE_FROM_ALL)
