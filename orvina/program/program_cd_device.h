// The program's CD drives: the system's in Orvina, the simulated ones in its test build.
#pragma once

#include "orvina/ports/cd_device.h"

CdDevice& ProgramCdDevice();
