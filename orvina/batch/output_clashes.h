// The check of a whole batch before its first file runs: no output may be an input or another
// file's output, however the paths are spelled. Each path is looked up once, so a batch of many
// thousand files is checked in about the time it takes to look them up.
#pragma once

#include <string>
#include <vector>

#include "batch_plan.h"
#include "orvina/ports/file_system.h"

// The refusal of the first file whose output clashes, in the batch's order; empty when none does.
std::wstring OutputClash(const std::vector<BatchFile>& files, int mode, FileSystem& fileSystem);
