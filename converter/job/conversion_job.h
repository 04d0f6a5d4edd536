// One conversion from start to its last message: checks, the engine's run into a temporary file
// and, only when it has finished, the replacement of the output.
#pragma once

#include "converter/engine/engine_log.h"
#include "converter/job/engine_job.h"
#include "converter/orvina_dll.h"

#include <optional>
#include <string>

// Each gives true when the output has been written.
bool RunMediaJob(const std::wstring& input, const std::wstring& output, const std::wstring& rateText,
                 JobServices& services);
bool RunImageJob(const std::wstring& input, const std::wstring& output, int width, int height, int quality,
                 JobServices& services);
// drive is the front end's handle: null when never opened, all ones after a failed open.
bool RunCdJob(const std::wstring& trackText, const std::wstring& output, const void* drive, const CdromToc& toc,
              CdSectorReader& reader, JobServices& services);

// The size a picture is shown at; nothing when it is not a readable picture.
std::optional<PictureStream> ProbePicture(const std::wstring& input, Engine& engine, OutputFiles& files);
