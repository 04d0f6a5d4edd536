// Names of the files the engine writes before they replace an output. Each carries the id of the
// process that made it, so that a later job can tell a file left by a run that died (the engine
// killed with it) from one that a running Orvina is still writing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// "~orvina-<process id>-<serial>.tmp"
std::wstring TemporaryName(std::uint32_t processId, std::uint32_t serial);
// A pattern for a folder search that finds at least every such name (and may find others).
std::wstring TemporarySearchPattern();
// The process id in a name of exactly that form; nothing for any other name.
std::optional<std::uint32_t> TemporaryOwner(const std::wstring& fileName);
// A name of ours whose process no longer runs.
bool IsLeftTemporary(const std::wstring& fileName, const std::function<bool(std::uint32_t)>& processRuns);
