#pragma once
// The scripted window with the curve dialog answered from a script as well: each answer in
// turn (nothing: Cancel), and what every dialog opened with and checked.

#include "ScriptedHost.h"

#include <deque>
#include <optional>
#include <vector>

namespace korva::test {

class CurveHost : public ScriptedHost {
  public:
    std::deque<std::optional<CurveParameters>> answers;
    std::vector<CurveParameters> opened;
    std::vector<std::vector<DialogRange>> ranges;

    bool runCurveParameters(CurveParameters& data, const std::vector<DialogRange>& checks) override {
        opened.push_back(data);
        ranges.push_back(checks);
        if (answers.empty()) return false;
        const std::optional<CurveParameters> answer = answers.front();
        answers.pop_front();
        if (!answer) return false;
        data = *answer;
        return true;
    }
};

} // namespace korva::test
