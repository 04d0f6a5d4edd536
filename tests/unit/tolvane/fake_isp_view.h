// Records what the main window's rules do to the controls; radios behave as automatic radios.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tolvane/ports/isp_view.h"
#include "tolvane/window/resource.h"

class FakeIspView : public IspView {
 public:
  void Enable(int id, bool on) override {
    if (on) disabled.erase(id);
    else disabled.insert(id);
  }
  void Check(int id, bool on) override {
    if (on) checked.insert(id);
    else checked.erase(id);
  }
  bool IsChecked(int id) const override { return checked.count(id) != 0; }
  void AddLine(const std::wstring& text) override { lines.push_back(text); }
  void ResetList() override { lines.clear(); }
  void Repaint() override { ++repaints; }
  bool IsEnabled(int id) const override { return disabled.count(id) == 0; }
  void BlockShutdown(bool on) override { shutdownBlocked = on; }

  // What a user's click does to an automatic radio before its handler runs.
  void ClickRadio(int id) {
    for (const auto& group : kGroups)
      if (group.count(id))
        for (int other : group) checked.erase(other);
    checked.insert(id);
  }

  std::set<int> disabled;
  std::set<int> checked;
  std::vector<std::wstring> lines;
  int repaints = 0;
  bool shutdownBlocked = false;

 private:
  inline static const std::set<int> kGroups[] = {
      {IDC_NAND, IDC_ROM}, {IDC_MASK, IDC_NORMAL}, {IDC_CHIP721, IDC_CHIP726, IDC_CHIP728}};
};
