// A message-box service for tests: records every box and answers from a script.
#pragma once

#include "platform/MessageBox.h"

#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

class CMessageRecorder : public platform::IMessageBoxService {
 public:
  CMessageRecorder() { platform::InstallMessageBoxService(this); }
  ~CMessageRecorder() override { platform::InstallMessageBoxService(nullptr); }

  int Show(const platform::stMessageBoxRequest& request) override {
    boxes.push_back(request);
    if (answers.empty()) return platform::DefaultAnswer(request.type);
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // A choice is recorded apart and answered by chooser when there is one,
  // else from its own script (the index of the choice taken, -1 for none),
  // else with the choice marked.
  int Choose(const platform::stChoiceRequest& request) override {
    choices.push_back(request);
    if (chooser) return chooser(request);
    if (choiceAnswers.empty()) return request.selected;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
  }

  // The texts of the boxes recorded, each on a line of its own in quotes.
  wxString Texts() const {
    wxString texts;
    for (const auto& box : boxes) texts += "\n  \"" + box.text + "\"";
    return texts;
  }

  std::vector<platform::stMessageBoxRequest> boxes;
  std::deque<int> answers;
  std::vector<platform::stChoiceRequest> choices;
  std::deque<int> choiceAnswers;
  std::function<int(const platform::stChoiceRequest&)> chooser;
};

}  // namespace testsupport
