// The line after a failure line: what failed, as the link saw it, and what to do about it.
#pragma once

#include <optional>
#include <string>

#include "tolvane/link/link_watch.h"
#include "tolvane/ports/error_text.h"

// button: the one to press again once the cause is dealt with ("ISP", "Ver. Check").
std::wstring FailureReason(const std::optional<LinkFailure>& failure, ErrorText& texts, const std::wstring& button);
