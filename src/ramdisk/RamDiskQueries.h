// Which RAM disks exist and at which drive letters: asked of the RAM-disk
// driver's control device, or read from its service parameters. Stateless:
// every query opens its device, asks once and closes the handle again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DeviceHandle.h"
#include "platform/Text.h"

// NtOpenFile on an NT device for synchronous, non-directory access. On
// failure the result is DeviceHandle::Invalid and the thread's last error is
// the status turned into a Win32 error. Close the handle with NtClose.
DeviceHandle OpenNtDevice(const String& name, std::uint32_t access);
// Opens RAM-disk device `number` ("\Device\ZtRamDisk<number>").
DeviceHandle OpenRamDiskDevice(std::uint32_t number, std::uint32_t access);

// The driver's bitmap of existing devices (bit n: device n); 0 when the
// driver cannot be reached or its reply is short.
std::uint64_t QueryRamDiskDeviceList();
// The device's description record into `buffer`; false when the device is
// gone, the request fails or the reply is too short to hold the drive letter.
bool QueryRamDiskDevice(std::uint32_t number, std::uint8_t* buffer, std::uint32_t size);

// The drive strings ("R:") of the mounted RAM disks, in device order; a
// device whose letter is not one of A to Z is left out.
void ListRamDiskDrives(std::vector<String>& drives);
// The drive letters the driver's service settings assign, in the layout of
// GetLogicalDrives, skipping values that start with anything but A to Z; 0
// when the settings cannot be read.
std::uint32_t ReadRamDiskDriveMask();

// The folder a page moves its data to on `drive` ("R:" or "R:\..."): the
// drive's letter, then "\ZtRamdiskRamdisk\Opti", then `suffix`.
String RamDiskTargetFolder(const String& drive, const String& suffix);
// Whether `path` names a folder below the template on any drive, such as
// "R:\ZtRamdiskRamdisk\Opti\SearchIdx", in any letter case, with or without
// a trailing backslash. Neither the template folder itself nor a path that
// climbs out of it with ".." is one.
bool IsRamDiskTargetFolder(const String& path);
