// Takes little-endian fields off the front of a fuzzer input, for harnesses
// whose input carries a drive's or driver's settings before its reply bytes.
// Fields past the end read as zero, so every input means something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Field(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Field(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Field(4)); }
  std::uint64_t U64() { return Field(8); }

  bool AtEnd() const { return at_ == size_; }
  // The next `count` bytes, fewer at the end of the input.
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::size_t taken = count < size_ - at_ ? count : size_ - at_;
    std::vector<std::uint8_t> bytes(data_ + at_, data_ + at_ + taken);
    at_ += taken;
    return bytes;
  }
  std::vector<std::uint8_t> Rest() { return Bytes(size_ - at_); }

 private:
  std::uint64_t Field(std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes && at_ < size_; ++i) value |= std::uint64_t(data_[at_++]) << (8 * i);
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};
