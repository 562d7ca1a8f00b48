# The program folder under the install prefix: the prefix itself on Windows, lib/olvanta
# elsewhere (cmake/Install.cmake lays out the rest).
if(WIN32)
  set(OLV_INSTALL_PROGRAM_DIR .)
else()
  set(OLV_INSTALL_PROGRAM_DIR lib/olvanta)
endif()

# Builds a program or shared library into a program folder.
function(olv_output_to target folder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LIBRARY_OUTPUT_DIRECTORY ${folder})
  foreach(cfg Debug Release RelWithDebInfo MinSizeRel)
    string(TOUPPER ${cfg} CFG)
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY_${CFG} ${folder}
      LIBRARY_OUTPUT_DIRECTORY_${CFG} ${folder})
  endforeach()
endfunction()

# Places a program or shared library in the dist folder and installs it in the program folder.
# The shared libraries, which the program loads at run time, are listed in the global property
# OLV_RUNTIME_LIBRARIES (the other brand's program folder takes copies of them).
function(olv_place_in_dist target)
  olv_output_to(${target} ${OLV_DIST_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION ${OLV_INSTALL_PROGRAM_DIR} LIBRARY DESTINATION ${OLV_INSTALL_PROGRAM_DIR})
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    set_property(GLOBAL APPEND PROPERTY OLV_RUNTIME_LIBRARIES ${target})
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
