# The firmware tests' assembler and linker: lines assembled and linked per second.
if(TARGET olv_fw_asm)
  olv_add_bench(bench_fw_assembler bench_fw_assembler.cpp)
  target_link_libraries(bench_fw_assembler PRIVATE olv_fw_asm)
endif()
