/*
 * HostRuntime.c: the host's side of a firmware built for the host, linked into its shared object
 * (HostRuntime.h). It holds the fixed-address objects' bytes, hands the instrumentation's accesses
 * of them and the firmware's instructions to the runner, and keeps the interrupt routines the
 * firmware's "#pragma vector" lines register.
 */
#include "HostRuntime.h"

#include <stddef.h>
#include <stdint.h>

#define OLV_HIDDEN __attribute__((visibility("hidden")))

unsigned char olv_host_data[OLV_HOST_DATA_SIZE];

static const struct olv_host_runner* bound;
static struct olv_host_vector vectors[OLV_HOST_VECTORS];
static int vector_count;

void olv_host_bind(const struct olv_host_runner* runner) { bound = runner; }

/* Called by the constructors the host build adds after a source with "#pragma vector". */
void olv_host_register_vector(int vector, void (*routine)(void)) {
  if (vector_count < OLV_HOST_VECTORS) {
    vectors[vector_count].vector = vector;
    vectors[vector_count].routine = routine;
  }
  ++vector_count;
}

/* The registered routines; -1 when there were more than OLV_HOST_VECTORS. */
int olv_host_vectors(const struct olv_host_vector** table) {
  *table = vectors;
  return vector_count > OLV_HOST_VECTORS ? -1 : vector_count;
}

void olv_host_nop(void) { bound->instruction(bound->runner, OLV_HOST_NOP); }

void olv_host_clear_wdt(void) { bound->instruction(bound->runner, OLV_HOST_CLR_WDT); }

void olv_host_halt(void) { bound->instruction(bound->runner, OLV_HOST_HALT); }

static void access_data(const void* address, size_t size, int store) {
  uintptr_t offset = (uintptr_t)address - (uintptr_t)olv_host_data;
  size_t byte;

  if (offset >= OLV_HOST_DATA_SIZE || !bound) return;
  for (byte = 0; byte < size && offset + byte < OLV_HOST_DATA_SIZE; ++byte) {
    if (store)
      bound->store(bound->runner, (unsigned)(offset + byte));
    else
      bound->load(bound->runner, (unsigned)(offset + byte));
  }
}

/* The instrumentation's hooks: hidden, so that the firmware's calls bind to these even in a
 * process that has the sanitizer's own runtime. */
OLV_HIDDEN void __tsan_init(void) {}
OLV_HIDDEN void __tsan_func_entry(void* caller) { (void)caller; }
OLV_HIDDEN void __tsan_func_exit(void) {}
OLV_HIDDEN void __tsan_read_range(void* address, size_t size) { access_data(address, size, 0); }
OLV_HIDDEN void __tsan_write_range(void* address, size_t size) { access_data(address, size, 1); }

#define OLV_HOOKS(size)                                                                        \
  OLV_HIDDEN void __tsan_read##size(void* address) { access_data(address, size, 0); }          \
  OLV_HIDDEN void __tsan_write##size(void* address) { access_data(address, size, 1); }         \
  OLV_HIDDEN void __tsan_volatile_read##size(void* address) { access_data(address, size, 0); } \
  OLV_HIDDEN void __tsan_volatile_write##size(void* address) { access_data(address, size, 1); }
#define OLV_UNALIGNED_HOOKS(size)                                                               \
  OLV_HIDDEN void __tsan_unaligned_read##size(void* address) { access_data(address, size, 0); } \
  OLV_HIDDEN void __tsan_unaligned_write##size(void* address) { access_data(address, size, 1); }

OLV_HOOKS(1)
OLV_HOOKS(2)
OLV_HOOKS(4)
OLV_HOOKS(8)
OLV_HOOKS(16)
OLV_UNALIGNED_HOOKS(2)
OLV_UNALIGNED_HOOKS(4)
OLV_UNALIGNED_HOOKS(8)
OLV_UNALIGNED_HOOKS(16)
