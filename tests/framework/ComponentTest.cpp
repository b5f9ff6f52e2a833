/*
 * Checks how TComponent owners free what they own. Each Recorder appends its name to a shared log
 * when destroyed, so the log's order shows the order of destruction. The first test lets the owner
 * leave scope and expects it to free its components newest first, each taking its own along. The
 * second deletes a component directly and expects it to leave its owner's list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Component.h"

namespace {

// Writes its name into a shared log when destroyed.
class Recorder : public TComponent {
 public:
  Recorder(TComponent* owner, std::string name, std::vector<std::string>& log)
      : TComponent(owner), name_(std::move(name)), log_(log) {}
  ~Recorder() override { log_.push_back(name_); }

 private:
  std::string name_;
  // A reference, so the log must outlive every Recorder that writes to it.
  std::vector<std::string>& log_;
};

TEST(Component, OwnerDestroysWhatItOwnsLastFirstAndDeeply) {
  std::vector<std::string> log;
  {
    Recorder owner(nullptr, "owner", log);
    auto* first = new Recorder(&owner, "first", log);
    new Recorder(first, "grandchild", log);
    new Recorder(&owner, "second", log);
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), first);
  }
  // "owner" comes first because Recorder's destructor body runs before the base destructor frees
  // the owned components; "first" precedes "grandchild" for the same reason, one level down.
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "second", "first", "grandchild"}));
}

TEST(Component, ComponentDestroyedOnItsOwnLeavesItsOwner) {
  std::vector<std::string> log;
  Recorder owner(nullptr, "owner", log);
  auto* first = new Recorder(&owner, "first", log);
  auto* second = new Recorder(&owner, "second", log);
  // Deleting an owned component directly must unlink it from its owner, or DestroyComponents below
  // would free it a second time.
  delete first;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), second);

  owner.DestroyComponents();
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
