// The control ids of the hidden buttons that the data-format pages' blocks
// stand for: each block item a model makes takes the next id of the program's
// control-id counter (core/ControlIdCounter.h), which the function buttons
// share, so that a window holding both never has two children with one id.
#pragma once

#include "protocol/BaseDataFormat.h"

#include <unordered_map>

namespace olv::protocol {

class CBlockControlIds {
 public:
  // From now on every item the model makes takes an id.
  void Watch(CBaseDataFormat& model);
  // The item's id; 0 for an item that was made unwatched.
  int IdOf(const FrameItem* item) const;

 private:
  std::unordered_map<const FrameItem*, int> m_ids;
};

}  // namespace olv::protocol
