/*
 * Detects the receiver board by enumerating HID devices under a shared lock. The watcher polls
 * that probe on a timer and calls the listener only when the answer changes from a known one.
 * ShouldReconnect turns a change and the board state into a decision on whether to reconnect.
 */
#include "ui/shell/DeviceWatcher.h"

#include "core/RuntimeLibraries.h"

#include <mutex>

#ifdef OLV_HAVE_HIDAPI
#include <hidapi.h>
#endif

bool IsReceiverBoardDevice(unsigned vendorId, unsigned productId) {
  return vendorId == kReceiverVendorId &&
         (productId == kReceiverProductId || productId == kBootloaderProductId);
}

bool ShouldReconnect(int boardState, bool arrival) {
  // Any state other than 0, 1 or 2 gives no reconnect.
  if (boardState == 2) return !arrival;
  if (boardState == 0 || boardState == 1) return arrival;
  return false;
}

std::optional<bool> ProbeReceiverBoard() {
  std::unique_lock<std::mutex> lock(HidApiLock(), std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
#ifdef OLV_HAVE_HIDAPI
  // hidapi is set up once per process, on the first probe that gets the lock. If that fails, every
  // later probe answers that no board is present.
  static const bool initialised = hid_init() == 0;
  if (!initialised) return false;
  hid_device_info* devices = hid_enumerate(0, 0);
  bool found = false;
  // The loop stops at the first matching device, and the list is freed either way.
  for (hid_device_info* device = devices; device && !found; device = device->next) {
    found = IsReceiverBoardDevice(device->vendor_id, device->product_id);
  }
  hid_free_enumeration(devices);
  return found;
#else
  return false;
#endif
}

CDeviceWatcher::CDeviceWatcher(Listener listener, Probe probe)
    : m_listener(std::move(listener)), m_probe(std::move(probe)), m_timer(this) {
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
}

CDeviceWatcher::~CDeviceWatcher() { Stop(); }

bool CDeviceWatcher::Start(int intervalMs) {
  m_present = m_probe ? m_probe() : std::optional<bool>(false);
  return m_timer.Start(intervalMs);
}

void CDeviceWatcher::Stop() { m_timer.Stop(); }

void CDeviceWatcher::Poll() {
  const std::optional<bool> present = m_probe ? m_probe() : std::optional<bool>(false);
  // A probe with no answer, or with the same answer as before, changes nothing.
  if (!present || present == m_present) return;
  const bool known = m_present.has_value();
  m_present = present;
  // If Start got no answer, the first answer here becomes the starting state without a report, so
  // the listener hears only changes from a known state.
  if (known && m_listener) m_listener(*present);
}
