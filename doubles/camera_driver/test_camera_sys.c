/* TestCamera.sys: a root-enumerated kernel driver behind the camera's device interface class,
 * with the request pipe "\PIPE00" and the data pipe "\PIPE01" below it, told apart by the name
 * each IRP_MJ_CREATE carries. The camera itself, and the reach into the caller's memory, live in
 * TestCameraSim.dll; this file only turns I/O requests into its calls. It imports nothing but
 * ntoskrnl.exe and that DLL. */
#include <ntifs.h>

#include "test_camera_sim.h"

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registryPath);

static const GUID kCameraInterfaceClass = {
    0xCB519FA1, 0xE908, 0x11D2, {0xAA, 0xDD, 0x00, 0x60, 0x67, 0x34, 0x87, 0xB7}};

typedef struct {
  DEVICE_OBJECT* lower;
  UNICODE_STRING interfaceName;
} Camera;

static NTSTATUS Complete(IRP* irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

static intptr_t FileOf(IRP* irp) { return (intptr_t)IoGetCurrentIrpStackLocation(irp)->FileObject->FsContext; }

/* Wine hands out the handle before this runs, so a failed open shows only at the file's first
 * request, which then fails with the open's status. */
static NTSTATUS NTAPI Create(DEVICE_OBJECT* device, IRP* irp) {
  FILE_OBJECT* file = IoGetCurrentIrpStackLocation(irp)->FileObject;
  intptr_t handle = -1;
  const NTSTATUS status = TestCameraOpen(file->FileName.Buffer, file->FileName.Length, &handle);
  (void)device;
  file->FsContext = (void*)handle;
  return Complete(irp, status, 0);
}

static NTSTATUS NTAPI Close(DEVICE_OBJECT* device, IRP* irp) {
  (void)device;
  if (IoGetCurrentIrpStackLocation(irp)->MajorFunction == IRP_MJ_CLOSE) TestCameraClose(FileOf(irp));
  return Complete(irp, STATUS_SUCCESS, 0);
}

/* The block comes in and goes back in the system's buffer; the addresses in it point into the
 * requesting program. */
static NTSTATUS NTAPI Control(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  const ULONG in = stack->Parameters.DeviceIoControl.InputBufferLength;
  const ULONG out = stack->Parameters.DeviceIoControl.OutputBufferLength;
  const ULONG caller = (ULONG)(ULONG_PTR)PsGetProcessId(IoGetRequestorProcess(irp));
  const NTSTATUS status = TestCameraControl(FileOf(irp), stack->Parameters.DeviceIoControl.IoControlCode,
                                            irp->AssociatedIrp.SystemBuffer, in, caller, IoIs32bitProcess(irp));
  (void)device;
  return Complete(irp, status, NT_SUCCESS(status) ? (in < out ? in : out) : 0);
}

static NTSTATUS NTAPI Write(DEVICE_OBJECT* device, IRP* irp) {
  Camera* camera = device->DeviceExtension;
  uint32_t written = 0;
  const NTSTATUS status = TestCameraWrite(FileOf(irp), irp->AssociatedIrp.SystemBuffer,
                                          IoGetCurrentIrpStackLocation(irp)->Parameters.Write.Length, &written);
  /* Unplugged: no program finds the camera any more. */
  if (TestCameraGone()) IoSetDeviceInterfaceState(&camera->interfaceName, FALSE);
  return Complete(irp, status, written);
}

static NTSTATUS PassDown(Camera* camera, IRP* irp) {
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(camera->lower, irp);
}

static NTSTATUS NTAPI Pnp(DEVICE_OBJECT* device, IRP* irp) {
  Camera* camera = device->DeviceExtension;
  NTSTATUS status;
  switch (IoGetCurrentIrpStackLocation(irp)->MinorFunction) {
    case IRP_MN_START_DEVICE:
      status = TestCameraStart();
      if (!NT_SUCCESS(status)) return Complete(irp, status, 0);
      IoSetDeviceInterfaceState(&camera->interfaceName, TRUE);
      irp->IoStatus.Status = STATUS_SUCCESS;
      return PassDown(camera, irp);
    case IRP_MN_SURPRISE_REMOVAL:
      IoSetDeviceInterfaceState(&camera->interfaceName, FALSE);
      TestCameraStop();
      irp->IoStatus.Status = STATUS_SUCCESS;
      return PassDown(camera, irp);
    case IRP_MN_REMOVE_DEVICE: {
      DEVICE_OBJECT* lower = camera->lower;
      IoSetDeviceInterfaceState(&camera->interfaceName, FALSE);
      TestCameraStop();
      irp->IoStatus.Status = STATUS_SUCCESS;
      status = PassDown(camera, irp);
      IoDetachDevice(lower);
      RtlFreeUnicodeString(&camera->interfaceName);
      IoDeleteDevice(device);
      return status;
    }
    default:
      return PassDown(camera, irp);
  }
}

static NTSTATUS NTAPI AddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* pdo) {
  DEVICE_OBJECT* device = NULL;
  Camera* camera;
  NTSTATUS status = IoCreateDevice(driver, sizeof(Camera), NULL, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
  if (!NT_SUCCESS(status)) return status;
  camera = device->DeviceExtension;
  status = IoRegisterDeviceInterface(pdo, &kCameraInterfaceClass, NULL, &camera->interfaceName);
  if (!NT_SUCCESS(status)) {
    IoDeleteDevice(device);
    return status;
  }
  camera->lower = IoAttachDeviceToDeviceStack(device, pdo);
  device->Flags |= DO_BUFFERED_IO;
  device->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

static void NTAPI Unload(DRIVER_OBJECT* driver) { (void)driver; }

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registryPath) {
  (void)registryPath;
  driver->MajorFunction[IRP_MJ_CREATE] = Create;
  driver->MajorFunction[IRP_MJ_CLEANUP] = Close;
  driver->MajorFunction[IRP_MJ_CLOSE] = Close;
  driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = Control;
  driver->MajorFunction[IRP_MJ_WRITE] = Write;
  driver->MajorFunction[IRP_MJ_PNP] = Pnp;
  driver->DriverExtension->AddDevice = AddDevice;
  driver->DriverUnload = Unload;
  return STATUS_SUCCESS;
}
