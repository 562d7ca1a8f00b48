// A linked firmware image on the simulator, reached by the names of its
// routines: the tests call a routine as the program would and read what it
// gives back.
#pragma once

#include "Assembler.h"
#include "Simulator.h"

#include <cstdint>
#include <string>

namespace fw {

class CFirmwareRun {
 public:
  explicit CFirmwareRun(const stLinkedProgram& program);

  // Calls the public routine `name` with A = a and returns A when it returns. Throws
  // std::runtime_error naming the routine when it is not in the program or does not return
  // within a second of chip time.
  std::uint8_t Call(const std::string& name, std::uint8_t a);

  CSimulator& Simulator() { return m_sim; }
  const stLinkedProgram& Program() const { return m_program; }
  // The word address of a public program label; throws when there is none.
  int Label(const std::string& name) const;

 private:
  const stLinkedProgram& m_program;
  CSimulator m_sim;
};

}  // namespace fw
