// Where an Auto Optimization puts the folders it moves: the candidate data
// drives when there is no RAM disk, and the drive with the most room among
// the candidates. Drive strings are a letter and a colon ("D:").
#pragma once

#include <vector>

#include "platform/Text.h"

// The fixed drives that are neither a RAM disk the driver's service
// settings name, nor the system drive, nor a volume on a solid-state
// drive, in letter order. `list` is replaced.
void FindDataDrives(std::vector<String>& list);

// The drive whose caller may fill the most whole MiB, the earlier one on a
// tie; empty when none reports any room (or every query fails).
String DriveWithMostFreeSpace(const std::vector<String>& drives);
