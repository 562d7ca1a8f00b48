// What a headless run of the program's generators needs around it: the
// install of the source tree in the application's paths, the expression
// library bound, and the message boxes of the run recorded.
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

namespace fw {

// The application's paths on the source tree's install folder (or the one
// UseInstallFolder names), English texts: as the program has them once
// started there. Taken into the held program state, which puts the earlier
// ones back.
void UseSourceInstall();

// The install folder the outputs are made from from now on: another tree's
// (a copy the tools wrote a new description into) in place of the source
// tree's.
void UseInstallFolder(const std::string& folder);

// Binds the expression library of the built program once; false when it is
// not there.
bool BindExpressionLibrary();

// The boxes the program shows while it is alive: each text kept, a question
// declined (a run never agrees to change what it was given).
class CBoxLog : public platform::IMessageBoxService {
 public:
  CBoxLog();
  ~CBoxLog() override;
  CBoxLog(const CBoxLog&) = delete;
  CBoxLog& operator=(const CBoxLog&) = delete;

  int Show(const platform::stMessageBoxRequest& request) override;
  bool Empty() const { return m_texts.empty(); }
  // The texts shown, one a line.
  std::string Texts() const;

 private:
  platform::IMessageBoxService* m_previous = nullptr;
  std::vector<std::string> m_texts;
};

}  // namespace fw
