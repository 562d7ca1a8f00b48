/*
 * Runs a linked program's routines by label on a simulator of the program's named chip. Each call
 * is bounded to one second of chip time.
 */
#include "FirmwareRun.h"

#include <stdexcept>

namespace fw {

CFirmwareRun::CFirmwareRun(const stLinkedProgram& program)
    : m_program(program), m_sim(CChipModel::ByName(program.chip), program.rom) {}

int CFirmwareRun::Label(const std::string& name) const {
  const auto found = m_program.programLabels.find(name);
  if (found == m_program.programLabels.end())
    throw std::runtime_error("no routine " + name + " in the program");
  return found->second;
}

std::uint8_t CFirmwareRun::Call(const std::string& name, std::uint8_t a) {
  // The deadline is absolute: the current chip time plus 1e6 microseconds.
  if (!m_sim.Call(Label(name), a, m_sim.Now() + m_sim.Microseconds(1e6)))
    throw std::runtime_error(name + " did not return within a second");
  return m_sim.A();
}

}  // namespace fw
