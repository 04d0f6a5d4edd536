// Compiled in every configuration so the record layouts' static assertions run for each target,
// the 32-bit one included.
#include "orvina_dll.h"
