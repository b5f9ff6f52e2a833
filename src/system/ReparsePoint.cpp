/*
 * Tests the reparse-point bit of the path's attributes as read through the machine's file system.
 */
#include "system/ReparsePoint.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

bool IsReparsePoint(const String& path) {
  return (platform::TheMachine().fileSystem().GetFileAttributes(path) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
