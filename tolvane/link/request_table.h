// The vendor requests Tolvane sends, with the block and chunk sizes of a download.
#pragma once

#include <cstdint>

struct VendorRequest {
  std::uint8_t request;
  std::uint16_t index;
  std::uint16_t value;
  std::uint16_t length;
};

// An entry with this code and index is a request the camera lacks; it is skipped.
inline constexpr std::uint8_t kAbsentRequest = 0xFF;
inline constexpr std::uint16_t kAbsentIndex = 0xFFFF;

inline bool IsAbsent(const VendorRequest& entry) {
  return entry.request == kAbsentRequest && entry.index == kAbsentIndex;
}

struct RequestTable {
  VendorRequest apVersion = {0x20, 0, 0, 8};
  // Sent with value k = 1 to 4; the answer is byte k of the AP version.
  VendorRequest apVersionByte = {0x20, 0, 0, 1};
  VendorRequest factoryVersion = {0x20, 1, 0, 8};
  VendorRequest customerVersion = {0x20, 2, 0, 6};
  VendorRequest memoryWrite = {0xFD, 0x04F3, 0, 8};
  VendorRequest ispParameters = {0xFD, 0x04F1, 0, 16};
  // The value is the block count.
  VendorRequest ispStart = {0x10, 0, 0, 0};
  VendorRequest cameraState = {0x21, 0, 0, 1};
  std::uint16_t blockSize = 128;
  std::uint32_t chunkSize = 4096;
  std::uint8_t filteredRequest = 0x44;
  std::uint16_t allowedIndices[3] = {0, 1, 2};
};

extern RequestTable g_requestTable;
