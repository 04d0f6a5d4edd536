/*
 * Turns entries of g_requestTable into the camera's version queries and its memory write. Queries
 * pass through RequestIn and its filter, so an answer of kLinkOk can also mean that nothing was
 * sent. WriteMemory announces the transfer with RequestOut and then leaves the data to BulkWrite.
 */
#include "camera_commands.h"

#include <cstring>

#include "bulk_write.h"
#include "camera_link.h"
#include "link_status.h"
#include "little_endian.h"
#include "request_table.h"

namespace {

int Ask(CameraDriver& driver, const VendorRequest& entry, std::uint16_t value, std::uint8_t* into) {
  return RequestIn(driver, entry.request, entry.index, value, entry.length, into);
}

}  // namespace

int GetApVersion(CameraDriver& driver, std::uint8_t* result) {
  const int status = Ask(driver, g_requestTable.apVersion, g_requestTable.apVersion.value, result);
  // A first byte of 2 or more means the first answer stands as it is.
  if (status != kLinkOk || result[0] > 1) return status;
  for (std::uint16_t k = 1; k <= 4; ++k) {
    // k is both the value sent and the place of the answer: value 3 fills result[3]. Byte 0 keeps
    // the first answer, and a failure midway leaves the earlier bytes already replaced.
    const int byteStatus = Ask(driver, g_requestTable.apVersionByte, k, result + k);
    if (byteStatus != kLinkOk) return byteStatus;
  }
  return kLinkOk;
}

int GetFactoryVersion(CameraDriver& driver, std::uint8_t* result) {
  return Ask(driver, g_requestTable.factoryVersion, g_requestTable.factoryVersion.value, result);
}

int GetCustomerVersion(CameraDriver& driver, std::uint8_t* result) {
  if (IsAbsent(g_requestTable.customerVersion)) {
    std::memset(result, 0, 5);
    return kLinkOk;
  }
  return Ask(driver, g_requestTable.customerVersion, g_requestTable.customerVersion.value, result);
}

int WriteMemory(CameraDriver& driver, Clock& clock, const std::uint8_t* data, std::uint32_t address,
                std::uint32_t length) {
  std::uint8_t block[8];
  // The address takes bytes 0 to 3 and the length bytes 4 to 7; the camera gets this block before
  // any data.
  PutLittleEndian32(block, address);
  PutLittleEndian32(block + 4, length);
  const VendorRequest& entry = g_requestTable.memoryWrite;
  const int status = RequestOut(driver, entry.request, entry.index, entry.value, entry.length, block);
  if (status != kLinkOk) return status;
  return BulkWrite(driver, clock, length, g_requestTable.chunkSize, data);
}
