#pragma once

#include <cstddef>

namespace platform {

class ReferencePool;

/// Base of every object handed out by a ReferencePool. Pooled objects are identities,
/// not values, so they are not copied.
class Reference {
 public:
  Reference() = default;
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  virtual ~Reference() = default;

  /// Called by the pool when the object comes back, before it is kept for reuse.
  virtual void Clear() = 0;

 private:
  friend class ReferencePool;
  const ReferencePool* m_Pool = nullptr;  // the pool that created it
  std::size_t m_TypeSlot = 0;             // its free list in that pool
  bool m_InUse = false;                   // acquired and not yet released
};

}  // namespace platform
