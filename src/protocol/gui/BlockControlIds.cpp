#include "protocol/gui/BlockControlIds.h"

#include "core/ControlIdCounter.h"

namespace olv::protocol {

void CBlockControlIds::Watch(CBaseDataFormat& model) {
  // An item made where a gone one stood takes a new id.
  model.onItemMade = [this](const FrameItem& item) { m_ids[&item] = TakeNextControlId(); };
}

int CBlockControlIds::IdOf(const FrameItem* item) const {
  const auto found = m_ids.find(item);
  return found == m_ids.end() ? 0 : found->second;
}

}  // namespace olv::protocol
