# The firmware simulator's speed in instructions per second of host time: a busy
# loop, a timer wait loop and a carrier frame sent with timer waits.
set(fw_sim_dir ${CMAKE_SOURCE_DIR}/tests/firmware/sim)
olv_add_bench(bench_fw_simulator bench_fw_simulator.cpp ${fw_sim_dir}/test/WordEncoder.cpp)
target_include_directories(bench_fw_simulator PRIVATE ${fw_sim_dir}/test)
if(TARGET olv_fw_sim)
  target_link_libraries(bench_fw_simulator PRIVATE olv_fw_sim)
else()
  # Built without the tests: the simulator and the description reader compiled in.
  target_sources(bench_fw_simulator PRIVATE ${fw_sim_dir}/Board.cpp ${fw_sim_dir}/Instruction.cpp
                                            ${fw_sim_dir}/IrRecorder.cpp ${fw_sim_dir}/Simulator.cpp
                                            ${CMAKE_SOURCE_DIR}/tests/firmware/chip/ChipModel.cpp)
  target_include_directories(bench_fw_simulator PRIVATE ${fw_sim_dir} ${CMAKE_SOURCE_DIR}/tests/firmware/chip)
  target_compile_definitions(bench_fw_simulator PRIVATE OLV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
