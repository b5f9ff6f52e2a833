// Events of components and controls: a function plus its context object,
// called with the sender first. Raising an empty closure does nothing, so
// controls raise their events without asking whether anyone listens.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

template <typename... Args>
class TClosure {
 public:
  TClosure() = default;

  // A method of `context`; the method may belong to a base class of it.
  template <typename Context, typename Owner>
    requires std::derived_from<Context, Owner>
  TClosure(Context* context, void (Owner::*method)(Args...))
      : call_([context, method](Args... args) { (static_cast<Owner*>(context)->*method)(args...); }) {}

  // Any callable, for handlers that are not methods.
  template <typename Function>
    requires std::invocable<Function&, Args...> && (!std::same_as<std::decay_t<Function>, TClosure>)
  explicit TClosure(Function function) : call_(std::move(function)) {}

  explicit operator bool() const { return static_cast<bool>(call_); }

  void operator()(Args... args) const {
    if (call_) call_(args...);
  }

 private:
  std::function<void(Args...)> call_;
};
