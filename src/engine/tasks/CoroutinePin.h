#pragma once
// What a member coroutine of an engine object holds so that the object's memory outlives a
// destroy while the coroutine still runs (see Task.h). Objects hand it out through
// PinForCoroutine(); a component pins itself and its game object.

#include <memory>

namespace engine::detail {

struct CoroutinePin {
  std::shared_ptr<const void> self;
  std::shared_ptr<const void> owner;
};

template <class T>
concept PinnableObject = requires(T& t) {
  { t.PinForCoroutine() } -> std::same_as<CoroutinePin>;
};

}  // namespace engine::detail
