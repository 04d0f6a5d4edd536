// The main window as its rules see it: controls, list, bar and timer, recorded.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "events.h"
#include "orvina/ports/converter_view.h"

class FakeConverterView : public ConverterView {
 public:
  explicit FakeConverterView(Events& events) : m_events(events) {}

  void Enable(int id, bool on) override {
    if (on) disabled.erase(id);
    else disabled.insert(id);
  }
  bool IsEnabled(int id) const override { return disabled.count(id) == 0; }
  void Check(int id, bool on) override {
    if (on) checked.insert(id);
    else checked.erase(id);
  }
  std::wstring ItemText(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::wstring() : it->second;
  }
  void SetItemText(int id, const std::wstring& text) override { texts[id] = text; }
  int LineCount() const override { return static_cast<int>(lines.size()); }
  void AddLine(const std::wstring& text) override {
    lines.push_back(text);
    if (!redrawHeld) ++linesPaintedAsAdded;
  }
  void DeleteLine(int index) override { lines.erase(lines.begin() + index); }
  void SetTopLine(int index) override { topLine = index; }
  void ResetList() override {
    lines.clear();
    m_events.push_back("ResetList");
  }
  void HoldListRedraw(bool hold) override {
    redrawHeld = hold;
    m_events.push_back(hold ? "HoldRedraw" : "ReleaseRedraw");
  }
  void SetProgress(int percent) override { progress = percent; }
  void Repaint() override { ++repaints; }
  void StartTimer() override { m_events.push_back("StartTimer"); }
  void StopTimer() override { m_events.push_back("StopTimer"); }
  bool RunOnWindowThread(const std::function<void()>& task) override {
    m_events.push_back("OnWindowThread");
    if (windowGone) return false;
    if (beforeTask) beforeTask();
    task();
    return true;
  }
  void RunLater(std::function<void()> task) override {
    m_events.push_back("RunLater");
    later.push_back(std::move(task));
  }
  // The window's thread gets to the tasks left for later.
  void RunLaterTasks() {
    while (!later.empty()) {
      auto task = std::move(later.front());
      later.pop_front();
      task();
    }
  }
  void EndDialog(int result) override { m_events.push_back("EndDialog " + std::to_string(result)); }

  // What a user's click does to an automatic radio before its handler runs.
  void ClickRadio(int id) { checked.insert(id); }

  std::set<int> disabled;
  std::set<int> checked;
  std::map<int, std::wstring> texts;
  std::deque<std::wstring> lines;
  int topLine = -1;
  int progress = -1;
  int repaints = 0;
  bool redrawHeld = false;
  int linesPaintedAsAdded = 0;
  bool windowGone = false;
  // What the window's thread does before it runs the job's next task, such as a timer tick.
  std::function<void()> beforeTask;
  std::deque<std::function<void()>> later;

 private:
  Events& m_events;
};
