// Records each power request: what was asked, and when it was let go.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "winui/ports/power_request.h"

// Hands out requests whose lifetime is the hold: Acquire logs and counts up, and destroying the
// returned object logs "release" and counts down. The requests refer back to this object, so it
// must outlive them.
class FakePowerRequests : public winui::PowerRequests {
 public:
  std::unique_ptr<winui::PowerRequest> Acquire(const std::wstring& reason, winui::StayAwake what) override {
    events.push_back(L"acquire " + std::wstring(what == winui::StayAwake::System ? L"system" : L"system+display") +
                     L": " + reason);
    ++held;
    return std::make_unique<Request>(*this);
  }

  bool Held() const { return held > 0; }

  std::vector<std::wstring> events;
  // Equals the number of requests still alive; a count, not a flag, so overlapping requests are
  // tracked correctly.
  int held = 0;

 private:
  class Request : public winui::PowerRequest {
   public:
    explicit Request(FakePowerRequests& owner) : m_owner(owner) {}
    ~Request() override {
      --m_owner.held;
      m_owner.events.push_back(L"release");
    }

   private:
    FakePowerRequests& m_owner;
  };
};
