/*
 * HostRuntime.h: what a firmware built for the host (HostBuild.h) and its runner (HostRun.h) share.
 * Both sides include it: the runtime in C (HostRuntime.c, linked into the firmware's shared object)
 * and the runner in C++.
 *
 * Every fixed-address object of the firmware is the byte of olv_host_data at its data address. The
 * firmware is compiled with GCC's thread-sanitizer instrumentation, whose hooks (defined by the
 * runtime) are called before each load and store the firmware makes; those of olv_host_data go to
 * the runner, one call a byte, before the access. A store's value is in olv_host_data once the hook
 * has returned: the runner takes it at its next call.
 */
#ifndef OLV_HOST_RUNTIME_H
#define OLV_HOST_RUNTIME_H

#ifdef __cplusplus
extern "C" {
#endif

/* The data addresses the firmware reaches: four banks. */
#define OLV_HOST_DATA_SIZE 1024

/* The instructions the firmware reaches through inline assembly. */
enum olv_host_instruction { OLV_HOST_NOP, OLV_HOST_CLR_WDT, OLV_HOST_HALT };

struct olv_host_runner {
  void* runner;
  void (*load)(void* runner, unsigned address);
  void (*store)(void* runner, unsigned address);
  void (*instruction)(void* runner, int instruction);
};

/* An interrupt routine and the vector its "#pragma vector" names. */
struct olv_host_vector {
  int vector;
  void (*routine)(void);
};

/* The most interrupt routines a firmware registers. */
#define OLV_HOST_VECTORS 8

#ifdef __cplusplus
}
#endif

#endif
