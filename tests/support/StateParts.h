// Parts of ProgramState kept as copies of their values.
#pragma once

#include "FieldCompare.h"
#include "ProgramState.h"

#include <string>
#include <utility>

namespace testsupport {

// get() gives the value now, put(value) puts one back, addChanges(path,
// before, now, changes) names what differs.
template <typename Value, typename Get, typename Put, typename Changes>
class CopiedPart : public SavedPart {
 public:
  CopiedPart(std::string name, Get get, Put put, Changes changes)
      : m_name(std::move(name)), m_get(get), m_put(put), m_changes(changes), m_value(get()) {}

  void AddChanges(std::vector<std::string>& changes) const override {
    m_changes(m_name, m_value, m_get(), changes);
  }
  void PutBack() override { m_put(m_value); }

 private:
  std::string m_name;
  Get m_get;
  Put m_put;
  Changes m_changes;
  Value m_value;
};

// A part copied whole.
template <typename Get, typename Put, typename Changes>
PartTaker CopyPart(std::string name, Get get, Put put, Changes changes) {
  using Value = std::decay_t<decltype(get())>;
  return [=]() -> std::unique_ptr<SavedPart> {
    return std::make_unique<CopiedPart<Value, Get, Put, Changes>>(name, get, put, changes);
  };
}

// A part copied whole and compared field by field where its type has a list.
template <typename Get, typename Put>
PartTaker CopyPart(std::string name, Get get, Put put) {
  auto changes = [](const std::string& path, const auto& before, const auto& now,
                    std::vector<std::string>& out) { AddChanges(path, before, now, out); };
  return CopyPart(std::move(name), get, put, changes);
}

}  // namespace testsupport
