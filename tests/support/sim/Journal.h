// The simulated machine's record of what the program asked of it, in order,
// across all its parts: pauses, process starts, service changes, restart
// requests. Tests compare slices of it with the order an operation must keep.
#pragma once

#include <string>
#include <vector>

namespace sim {

class Journal {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
};

}  // namespace sim
