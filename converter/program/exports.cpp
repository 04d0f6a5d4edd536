// The library's ten exports: each conversion runs on the caller's thread; the polling and stop
// calls come from another thread while it runs.
#include "converter/orvina_dll.h"

#include "converter/engine/fallback_engine.h"
#include "converter/job/conversion_call.h"
#include "converter/job/info_chain.h"
#include "converter/job/job_control.h"
#include "converter/win32/cd_reader_win32.h"
#include "converter/win32/engine_job_win32.h"
#include "converter/win32/engine_location_win32.h"
#include "converter/win32/engine_process_win32.h"
#include "converter/win32/output_files_win32.h"
#include "converter/win32/text_win32.h"
#include "converter/win32/untied_engines_win32.h"

#include <windows.h>

#include <functional>

namespace {

// These objects outlive the calls: a running conversion writes to them while the polling and stop
// exports reach the same ones from another thread.
InfoChain g_chain;
Progress g_progress;
JobControl g_jobs;
ImageInfo g_imageInfo;  // Image_Info's record, owned here and never freed

// Kept outside CallEngine, which is built anew for each call, so that a refusal noted in one call
// is still known in the next.
PreferredEngineRefused g_preferredEngineRefused{false};

class ChainMessages : public MessageSink {
 public:
  void Add(const std::wstring& text) override { g_chain.Append(ToAnsi(text)); }
};

// The engine of one call: the one beside the library, or the preferred of two with the other to
// fall back on.
class CallEngine {
 public:
  explicit CallEngine(MessageSink& messages)
      : m_beside(EnginesBesideThisModule()),
        m_preferred(m_beside.preferred),
        m_fallback(m_beside.fallback),
        m_choice(m_preferred, EngineName(m_beside.preferred), m_fallback, EngineName(m_beside.fallback),
                 g_preferredEngineRefused, messages) {
    // A look at an input gets the share of the smallest work; a job sets its own before it runs.
    m_choice.LimitMemory(EngineMemoryLimit(ThisMachinesMemory(), kEngineBaseBytes));
  }
  // With no fallback, m_fallback holds an empty program path, so the preferred engine is handed
  // out itself and m_choice is passed over.
  Engine& Get() { return m_beside.fallback.empty() ? static_cast<Engine&>(m_preferred) : m_choice; }

 private:
  // Declaration order matters: the engines take their paths from m_beside, and m_choice is built
  // on both engines.
  EnginesBeside m_beside;
  ProcessEngine m_preferred, m_fallback;
  FallbackEngine m_choice;
};

// The services live on this call's stack and are gone when it returns. param is passed on untyped;
// its fields are read only inside the job's lambda, not here.
int RunJob(JobKind kind, const void* param, const std::function<bool(JobServices&)>& job) {
  return Guarded(
      [&] {
        ChainMessages messages;
        CallEngine engine(messages);
        Win32OutputFiles files;
        SteadyClock clock;
        JobServices services{engine.Get(), files, clock, messages, g_progress, ThisMachinesMemory()};
        return RunConversionCall(kind, param, g_jobs, services, job);
      },
      1);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // A tied engine ends when its job's last handle closes; one that could not be put in a job has
  // no such end and is ended here.
  if (reason == DLL_PROCESS_DETACH) EndUntiedEngines();
  return TRUE;
}

int MediaConversion(MediaConversionParam* param) {
  return RunJob(JobKind::Media, param, [&](JobServices& services) {
    return RunMediaJob(FromAnsi(param->inputPath), FromAnsi(param->outputPath), FromAnsi(param->sampleRate),
                       services);
  });
}

int CompactDiskConversion(CompactDiskConversionParam* param) {
  return RunJob(JobKind::Cd, param, [&](JobServices& services) {
    RawCdReader reader(param->drive);
    return RunCdJob(FromAnsi(param->inputPath), FromAnsi(param->outputPath), param->drive, param->toc, reader,
                    services);
  });
}

int ImageConversion(ImageConversionParam* param) {
  return RunJob(JobKind::Image, param, [&](JobServices& services) {
    return RunImageJob(FromAnsi(param->inputPath), FromAnsi(param->outputPath), param->width, param->height,
                       param->quality, services);
  });
}

ImageInfo* Image_Info(const char* inputPath) {
  // Does not pass through g_jobs or g_progress, so neither stop export reaches a probe and
  // Get_Progress does not show it. A null path or an unreadable picture gives null.
  return Guarded(
      [&]() -> ImageInfo* {
        if (inputPath == nullptr) return nullptr;
        ChainMessages messages;
        CallEngine engine(messages);
        Win32OutputFiles files;
        const auto picture = ProbePicture(FromAnsi(inputPath), engine.Get(), files);
        if (!picture) return nullptr;
        // Each successful probe overwrites the one record, so a pointer kept from an earlier call
        // then shows the newer picture; copy the values before asking again.
        g_imageInfo = {picture->width, picture->height, picture->bitsPerPixel};
        return &g_imageInfo;
      },
      nullptr);
}

// Answers 0 whether or not a media job was running, so the result says nothing about the stop.
int StopMedia() {
  g_jobs.Stop(JobKind::Media);
  return 0;
}

int StopCD() {
  g_jobs.Stop(JobKind::Cd);
  return 0;
}

// One figure serves media, CD and image jobs alike; it does not tell which kind it belongs to.
int Get_Progress() { return g_progress.Percent(); }

InfoLink* Get_Info_Head() { return g_chain.Head(); }

InfoLink* Get_Info_Tail() { return g_chain.Tail(); }

// Links obtained from Get_Info_Head or Get_Info_Tail must not be followed after this.
int KillInfoLink() {
  g_chain.Clear();
  return 0;
}
