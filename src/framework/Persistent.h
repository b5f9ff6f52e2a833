// The roots of the framework's classes: TObject, the type of every event's
// sender, and TPersistent, an object whose settings another of its kind can
// copy (fonts and the skinned controls' appearance objects).
#pragma once

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class TPersistent : public TObject {
 public:
  // Copies the settings of `source`, which is of the same kind.
  virtual void Assign(const TPersistent& source) = 0;
};
