// The camera's version queries and the memory write that loads an ISP kernel.
#pragma once

#include <cstdint>

#include "camera_driver.h"
#include "clock.h"

// Each gives 0 or 22; result holds at least 8 bytes. The AP query replaces bytes 1 to 4 with
// one-byte reads when byte 0 of the first answer is 0 or 1.
int GetApVersion(CameraDriver& driver, std::uint8_t* result);
int GetFactoryVersion(CameraDriver& driver, std::uint8_t* result);
// Bytes 0 to 4 become zero, and nothing is sent, when the camera lacks the request.
int GetCustomerVersion(CameraDriver& driver, std::uint8_t* result);

// Announces length bytes for the camera's address, then streams them: 0, 22, or BulkWrite's status.
int WriteMemory(CameraDriver& driver, Clock& clock, const std::uint8_t* data, std::uint32_t address,
                std::uint32_t length);
