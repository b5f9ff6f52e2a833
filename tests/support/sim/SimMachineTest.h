// The fixture of native tests that run portable code against a fresh
// simulated machine, installed as the process's machine for the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimMachine.h"

class SimMachineTest : public testing::Test {
 protected:
  // The journal's entries that start with one of `prefixes`, in order.
  std::vector<std::string> JournalOf(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> picked;
    for (const std::string& entry : machine_.journal().Entries()) {
      for (std::string_view prefix : prefixes) {
        if (entry.rfind(prefix, 0) == 0) {
          picked.push_back(entry);
          break;
        }
      }
    }
    return picked;
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};
