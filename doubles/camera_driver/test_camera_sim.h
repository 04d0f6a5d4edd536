/* What the test camera's kernel driver asks of its user-mode half, TestCameraSim.dll, which holds
 * the simulated camera. Every call that can fail returns an NTSTATUS for the driver to complete
 * its request with. C, since the driver is. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef TEST_CAMERA_SIM_BUILD
#define TEST_CAMERA_SIM_API __declspec(dllexport)
#else
#define TEST_CAMERA_SIM_API __declspec(dllimport)
#endif

/* The device started: a camera from the scenario in the folder the installer recorded. */
TEST_CAMERA_SIM_API int32_t TestCameraStart(void);
/* The device is removed: open files fail from now on. */
TEST_CAMERA_SIM_API void TestCameraStop(void);
/* A file opened below the device: name is the rest of the path ("\PIPE00"), empty for the
 * interface itself; its length in bytes. */
TEST_CAMERA_SIM_API int32_t TestCameraOpen(const uint16_t* name, uint32_t nameBytes, intptr_t* file);
/* A control request with its block as the caller sent it; the caller's process id and whether it
 * is a 32-bit program, whose memory the block's addresses point into. */
TEST_CAMERA_SIM_API int32_t TestCameraControl(intptr_t file, uint32_t code, void* block, uint32_t blockSize,
                                              uint32_t callerId, int32_t callerIs32Bit);
TEST_CAMERA_SIM_API int32_t TestCameraWrite(intptr_t file, const void* data, uint32_t length, uint32_t* written);
TEST_CAMERA_SIM_API void TestCameraClose(intptr_t file);
/* Unplugged during a write: the device's interface goes away. */
TEST_CAMERA_SIM_API int32_t TestCameraGone(void);

#ifdef __cplusplus
}
#endif
