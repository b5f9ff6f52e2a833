// Owns one port handle and closes it through its port when it goes, so no
// early return of an operation can leak a Windows handle.
#pragma once

#include <functional>
#include <utility>

namespace platform {

template <typename Handle, Handle Empty>
class HandleOwner {
 public:
  using Closer = std::function<void(Handle)>;

  explicit HandleOwner(Closer close) : close_(std::move(close)) {}
  ~HandleOwner() { Reset(); }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;

  Handle Get() const { return handle_; }
  bool IsValid() const { return handle_ != Empty; }
  // Where a port call stores the handle it opens; any handle owned before is closed.
  Handle& Receive() {
    Reset();
    return handle_;
  }
  void Reset() {
    if (handle_ != Empty) close_(handle_);
    handle_ = Empty;
  }

 private:
  Closer close_;
  Handle handle_ = Empty;
};

}  // namespace platform
