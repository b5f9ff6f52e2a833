/*
 * Components form an ownership tree: each one registers with its owner when constructed, and when
 * destroyed it deletes its children and then leaves its owner's list.
 */
#include "framework/Component.h"

#include <algorithm>

#include "platform/Assert.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  // Erasing this entry keeps the owner's DestroyComponents loop from deleting this component a
  // second time.
  if (owner_) std::erase(owner_->components_, this);
}

TComponent* TComponent::Components(int index) const {
  ASSERT(index >= 0 && index < ComponentCount());
  return components_[index];
}

void TComponent::DestroyComponents() {
  // Each destructor takes its component off the list.
  while (!components_.empty()) delete components_.back();
}
