// The kernel and service-manager handles the ports pass around: the values of
// Win32 handles, opaque to everything above the adapters. Each kind is its own
// type so a file handle cannot be closed as a process.
#pragma once

#include <cstdint>

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null.
enum class FileHandle : std::uintptr_t { Invalid = ~std::uintptr_t(0) };
enum class ProcessHandle : std::uintptr_t { Null = 0 };
enum class MutexHandle : std::uintptr_t { Null = 0 };
enum class TokenHandle : std::uintptr_t { Null = 0 };
enum class ServiceHandle : std::uintptr_t { Null = 0 };
// FindFirstFileW also fails with INVALID_HANDLE_VALUE.
enum class FindHandle : std::uintptr_t { Invalid = ~std::uintptr_t(0) };
// CreateToolhelp32Snapshot fails with INVALID_HANDLE_VALUE too.
enum class SnapshotHandle : std::uintptr_t { Invalid = ~std::uintptr_t(0) };
