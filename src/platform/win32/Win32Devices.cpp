/*
 * Maps the devices port onto ntdll and kernel32 calls. A DeviceHandle holds the HANDLE value as an
 * integer, and ToNative and FromNative convert between the two forms. NtOpenFile and NtClose are
 * linked directly. The symbolic-link calls go through pointers looked up in ntdll and kept in one
 * file-level table shared by all instances. The Nt* methods return the raw NTSTATUS, and the open
 * methods set the handle to Invalid on failure. The kernel32-style methods return what kernel32
 * reports and leave the error code for GetLastError.
 */
#include "platform/win32/Win32Devices.h"

#include "platform/win32/NativeWindows.h"
#include <winternl.h>

#include <vector>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HANDLE ToNative(DeviceHandle handle) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(handle)); }
DeviceHandle FromNative(HANDLE handle) { return static_cast<DeviceHandle>(reinterpret_cast<ULONG_PTR>(handle)); }

// STATUS_PROCEDURE_NOT_FOUND, whose header does not go with <windows.h>.
constexpr NTSTATUS StatusProcedureNotFound = static_cast<NTSTATUS>(0xC000007A);

// ntdll exports these, but the import libraries do not list them.
using NtOpenSymbolicLinkObjectFunction = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES);
using NtQuerySymbolicLinkObjectFunction = NTSTATUS(NTAPI*)(HANDLE, PUNICODE_STRING, PULONG);
using NtCloseFunction = NTSTATUS(NTAPI*)(HANDLE);

// Holds one pointer per symbolic-link call; each stays nullptr until LoadNtSymbolicLinkFunctions
// finds its export.
struct SymbolicLinkFunctions {
  NtOpenSymbolicLinkObjectFunction open = nullptr;
  NtQuerySymbolicLinkObjectFunction query = nullptr;
  NtCloseFunction close = nullptr;
};

// Loaded on first use; ntdll stays loaded for the rest of the process.
SymbolicLinkFunctions linkFunctions;

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  // GetProcAddress gives nullptr for a missing export, so every looked-up pointer must be tested
  // before use.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The object name must outlive the attributes that point to it.
struct ObjectName {
  // text is declared first, so it is copied before counted is pointed at its buffer and attributes
  // at counted. The object must therefore stay where it was built and must not be copied or moved.
  explicit ObjectName(const String& name, ULONG attributeFlags) : text(name) {
    RtlInitUnicodeString(&counted, Wide(text));
    InitializeObjectAttributes(&attributes, &counted, attributeFlags, nullptr, nullptr);
  }
  String text;
  UNICODE_STRING counted;
  OBJECT_ATTRIBUTES attributes;
};

}  // namespace

std::int32_t Win32Devices::NtOpenFile(const String& name, std::uint32_t access, std::uint32_t attributes,
                                      std::uint32_t shareAccess, std::uint32_t openOptions, DeviceHandle& handle) {
  // attributes carries OBJ_* flags such as OBJ_CASE_INSENSITIVE into the object attributes.
  ObjectName object(name, attributes);
  IO_STATUS_BLOCK io{};
  HANDLE opened = nullptr;
  NTSTATUS status = ::NtOpenFile(&opened, access, &object.attributes, &io, shareAccess, openOptions);
  // On failure the caller gets Invalid rather than whatever was left in opened.
  handle = NT_SUCCESS(status) ? FromNative(opened) : DeviceHandle::Invalid;
  return status;
}

std::int32_t Win32Devices::NtClose(DeviceHandle handle) { return ::NtClose(ToNative(handle)); }

std::uint32_t Win32Devices::RtlNtStatusToDosError(std::int32_t status) { return ::RtlNtStatusToDosError(status); }

bool Win32Devices::LoadNtSymbolicLinkFunctions() {
  // Returns at once only when all three pointers are set, so an earlier partial lookup is retried.
  if (linkFunctions.open && linkFunctions.query && linkFunctions.close) return true;
  HMODULE ntdll = LoadLibraryW(L"ntdll.dll");
  if (!ntdll) return false;
  linkFunctions.open = Lookup<NtOpenSymbolicLinkObjectFunction>(ntdll, "NtOpenSymbolicLinkObject");
  linkFunctions.query = Lookup<NtQuerySymbolicLinkObjectFunction>(ntdll, "NtQuerySymbolicLinkObject");
  linkFunctions.close = Lookup<NtCloseFunction>(ntdll, "NtClose");
  // Succeeds only if all three exports were found.
  return linkFunctions.open && linkFunctions.query && linkFunctions.close;
}

std::int32_t Win32Devices::NtOpenSymbolicLinkObject(const String& name, std::uint32_t access,
                                                    std::uint32_t attributes, DeviceHandle& handle) {
  handle = DeviceHandle::Invalid;
  // A missing function is reported as an NTSTATUS failure, so callers can handle it like any other
  // failed status.
  if (!LoadNtSymbolicLinkFunctions()) return StatusProcedureNotFound;
  ObjectName object(name, attributes);
  HANDLE opened = nullptr;
  NTSTATUS status = linkFunctions.open(&opened, access, &object.attributes);
  handle = NT_SUCCESS(status) ? FromNative(opened) : DeviceHandle::Invalid;
  return status;
}

std::int32_t Win32Devices::NtQuerySymbolicLinkObject(DeviceHandle link, std::uint16_t maximumBytes, String& target) {
  if (!LoadNtSymbolicLinkFunctions()) return StatusProcedureNotFound;
  // Adds one spare wchar_t beyond maximumBytes; for example, 512 bytes gives 257 elements.
  std::vector<wchar_t> buffer(maximumBytes / sizeof(wchar_t) + 1);
  // Length starts at 0 and MaximumLength caps the bytes the call may write.
  UNICODE_STRING counted{0, maximumBytes, buffer.data()};
  ULONG returnedBytes = 0;
  NTSTATUS status = linkFunctions.query(ToNative(link), &counted, &returnedBytes);
  // Length counts bytes without a terminator, so 40 bytes become 20 characters. On any failure,
  // including a buffer that is too small, target is left unchanged.
  if (NT_SUCCESS(status)) target = FromWide(buffer.data(), counted.Length / sizeof(wchar_t));
  return status;
}

DeviceHandle Win32Devices::CreateFileW(const String& path, std::uint32_t access, std::uint32_t shareMode,
                                       std::uint32_t disposition, std::uint32_t flags) {
  // Passes no security attributes and no template file; on failure the handle returned is the
  // INVALID_HANDLE_VALUE form.
  return FromNative(::CreateFileW(Wide(path), access, shareMode, nullptr, disposition, flags, nullptr));
}

DeviceHandle Win32Devices::CreateFileA(const AnsiString& path, std::uint32_t access, std::uint32_t shareMode,
                                       std::uint32_t disposition, std::uint32_t flags) {
  return FromNative(::CreateFileA(path.c_str(), access, shareMode, nullptr, disposition, flags, nullptr));
}

bool Win32Devices::DeviceIoControl(DeviceHandle device, std::uint32_t controlCode, const std::uint8_t* input,
                                   std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                                   std::uint32_t& bytesReturned) {
  DWORD returned = 0;
  // The const_cast is needed because DeviceIoControl takes a non-const input pointer. With no
  // OVERLAPPED, the call completes before it returns.
  BOOL done = ::DeviceIoControl(ToNative(device), controlCode, const_cast<std::uint8_t*>(input), inputSize, output,
                                outputSize, &returned, nullptr);
  // bytesReturned is written even when the call fails.
  bytesReturned = returned;
  return done != FALSE;
}

bool Win32Devices::CloseHandle(DeviceHandle handle) { return ::CloseHandle(ToNative(handle)) != FALSE; }

// Reads the calling thread's last-error value, which the kernel32 calls above set.
std::uint32_t Win32Devices::GetLastError() { return ::GetLastError(); }

void Win32Devices::SetLastError(std::uint32_t error) { ::SetLastError(error); }

}  // namespace win32
