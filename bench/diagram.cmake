# The circuit-diagram export of the largest layout against the smallest, and its PDF's size per language.
olv_add_bench(bench_diagram bench_diagram.cpp)
target_link_libraries(bench_diagram PRIVATE olv_diagram_pages)
target_compile_definitions(bench_diagram PRIVATE OLV_DIST_DIR="${OLV_DIST_DIR}")
olv_bench_temp_dir(bench_diagram)
add_dependencies(bench_diagram dist_data dist_fonts)
