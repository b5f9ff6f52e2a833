// The time stamps Windows keeps writing: NTFS's last-access time of every
// file it reads, and the reliability records' regular time stamp. The
// System page's Timestamp row shows and sets them as one switch; on means
// the Windows default (the time stamp is written).
#pragma once

// False (optimized) only while last-access updates are disabled and the
// time stamp interval is 0; a missing value counts as disabled and 1.
bool ReadTimestampState();

// Keeps last-access updates disabled and sets the interval to 1 (`on`) or
// 0, in both registry views. A value that is missing is never created.
void WriteTimestampState(bool on);
