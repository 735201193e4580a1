#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

/// The polymorphic root of everything that travels as "user data", event sender or
/// load context. Receivers find out what they were given with dynamic_cast.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;
};

/// User data handed to asynchronous operations. Shared, so that a record given to
/// a show request stays alive for as long as the entity keeps it.
using UserData = std::shared_ptr<Object>;

/// A plain value wrapped as user data (for example a queue number passed to an attach).
template <typename T>
class Boxed final : public Object {
 public:
  explicit Boxed(T value) : m_Value(std::move(value)) {}
  const T& Value() const { return m_Value; }

 private:
  T m_Value;
};

template <typename T>
std::shared_ptr<Boxed<T>> Box(T value) {
  return std::make_shared<Boxed<T>>(std::move(value));
}

/// The value of a Boxed<T> user data, or nullptr when it holds something else.
template <typename T>
const T* Unbox(const Object* data) {
  auto* boxed = dynamic_cast<const Boxed<T>*>(data);
  return boxed ? &boxed->Value() : nullptr;
}

/// Shares the owner of an object that may be held by shared_ptr; empty if it is not.
template <typename T>
std::shared_ptr<T> SharedFrom(T* object) {
  if (!object) return nullptr;
  auto weak = object->weak_from_this();
  auto shared = weak.lock();
  return std::dynamic_pointer_cast<T>(shared);
}

}  // namespace platform
