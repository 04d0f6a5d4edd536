// "Ver. Check" against a camera that answers any bytes, whose device paths may be unreadable or
// too long, and whose requests may fail at any point: each version line shows the bytes the camera
// answered as unsigned numbers, and the list ends at the first query that failed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doubles/camera/simulated_camera.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "tests/unit/tolvane/fake_error_text.h"
#include "tests/unit/tolvane/fake_isp_view.h"
#include "tolvane/link/request_table.h"
#include "tolvane/press/version_check.h"

namespace {

// The simulated camera behind device paths as the system may list them.
class ListedCamera : public SimulatedCamera {
 public:
  ListedCamera(const CameraScenario& scenario, CameraTranscript& transcript, std::vector<std::optional<std::wstring>> paths)
      : SimulatedCamera(scenario, transcript), m_paths(std::move(paths)) {}
  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId&) override { return m_paths; }

 private:
  std::vector<std::optional<std::wstring>> m_paths;
};

std::wstring Line(const wchar_t* name, unsigned a, unsigned b, unsigned c, unsigned d, const wchar_t* tail) {
  return std::wstring(name) + L" Version(" + std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) +
         L"," + std::to_wstring(d) + L")" + tail;
}

template <std::size_t N>
void Fill(FuzzInput& in, std::array<std::uint8_t, N>& bytes) {
  for (std::uint8_t& b : bytes) b = in.Byte();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  CameraScenario scenario;
  Fill(in, scenario.apVersion);
  Fill(in, scenario.apBytes);
  Fill(in, scenario.factoryVersion);
  Fill(in, scenario.customerVersion);
  scenario.failRequest = static_cast<int>(in.In(0, 8));
  scenario.present = static_cast<int>(in.In(0, 3));
  // The camera is reached through the last listed path, when that one opens.
  std::vector<std::optional<std::wstring>> paths;
  bool reachable = false;
  for (int i = 0; i < scenario.present; ++i) {
    scenario.openable.push_back(in.Byte() % 4 != 0);
    const std::uint8_t kind = in.Byte() % 4;
    if (kind == 0)
      paths.emplace_back(std::nullopt);
    else if (kind == 1)
      paths.emplace_back(SimulatedCamera::InterfacePath(i) + std::wstring(in.In(150, 250), L'x'));
    else
      paths.emplace_back(SimulatedCamera::InterfacePath(i));
    reachable = kind >= 2 && scenario.openable.back();
  }
  MemoryTranscript transcript;
  ListedCamera camera(scenario, transcript, paths);
  g_requestTable = RequestTable{};
  const bool customerAbsent = in.Byte() % 4 == 0;
  if (customerAbsent) g_requestTable.customerVersion = {kAbsentRequest, kAbsentIndex, 0, 6};
  FakeIspView view;
  FakeErrorText errors;
  const PressOutcome outcome = OnVersionCheck(view, camera, errors);

  // The requests in order, the first of them numbered 1: which query meets the failing one.
  const auto& ap = scenario.apVersion;
  const int apRequests = ap[0] <= 1 ? 5 : 1;
  const bool apFails = !reachable || (scenario.failRequest >= 1 && scenario.failRequest <= apRequests);
  const bool factoryFails = scenario.failRequest == apRequests + 1;
  const bool customerFails = !customerAbsent && scenario.failRequest == apRequests + 2;
  if (apFails) {
    Check(outcome == PressOutcome::Failed && view.lines.size() == 2 && view.lines[0] == kApVersionFailedLine,
          "a failed AP query says so, and why");
    return 0;
  }
  const auto& b = scenario.apBytes;
  std::vector<std::wstring> expected{ap[0] <= 1 ? Line(L"AP", ap[0], b[0], b[1], b[2], L"") : Line(L"AP", ap[0], ap[1], ap[2], ap[3], L"")};
  const auto& f = scenario.factoryVersion;
  if (!factoryFails) expected.push_back(Line(L"F/W", f[0], f[1], f[2], f[3], L" [Vantrel]"));
  const auto& c = scenario.customerVersion;
  if (!factoryFails && !customerFails)
    expected.push_back(customerAbsent ? Line(L"F/W", 0, 0, 0, 0, L" [Customer]") : Line(L"F/W", c[0], c[1], c[2], c[3], L" [Customer]"));
  Check(view.lines == expected, "each version line shows the answered bytes, up to the first failed query");
  Check((outcome == PressOutcome::Done) == (expected.size() == 3), "the check is done when all three versions were read");
  Check(camera.OpenHandles() == 0, "no driver handle stays open");
  return 0;
}
