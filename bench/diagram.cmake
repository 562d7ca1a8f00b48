# The circuit-diagram export of the largest layout against the smallest, and its PDF's size per language.
olv_add_bench(bench_diagram bench_diagram.cpp)
target_link_libraries(bench_diagram PRIVATE olv_diagram_pages)
target_compile_definitions(bench_diagram PRIVATE OLV_DIST_DIR="${OLV_DIST_DIR}")
olv_bench_temp_dir(bench_diagram)
add_dependencies(bench_diagram dist_data dist_fonts)

# A process's first export of the largest example beside its warm ones, each process the driver
# program (the main window walked to the key page) (Linux).
if(UNIX AND NOT APPLE)
  add_executable(olv_diagram_export_driver diagram_export_driver.cpp)
  target_link_libraries(olv_diagram_export_driver PRIVATE olv_shell olv_pages olv_ui_start_pages olv_keys_pages
                        olv_protocol_pages_register olv_keys_pages_register olv_aircon_pages_register
                        olv_lcd_pages_register)
  olv_add_bench(bench_diagram_first bench_diagram_first.cpp)
  target_link_libraries(bench_diagram_first PRIVATE wx::base)
  olv_bench_temp_dir(bench_diagram_first)
  target_compile_definitions(bench_diagram_first PRIVATE OLV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                         OLV_DIST_DIR="${OLV_DIST_DIR}"
                                                         OLV_EXPORT_DRIVER="$<TARGET_FILE:olv_diagram_export_driver>")
  add_dependencies(bench_diagram_first olv_diagram_export_driver dist_data dist_fonts Calcivo)
endif()
