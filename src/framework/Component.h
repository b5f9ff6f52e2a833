// Ownership of the framework: a component is destroyed with its owner.
// An owner destroys what it owns last first; a component destroyed on its own
// leaves its owner's list. Nothing is reference-counted.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Persistent.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // Destroys every owned component, last first.
  void DestroyComponents();

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::intptr_t tag_ = 0;
};
