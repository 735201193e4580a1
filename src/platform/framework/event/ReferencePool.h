#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/framework/event/Reference.h"

namespace platform {

/// Numbers of one type (or of all types) in a pool.
struct ReferencePoolCounts {
  std::size_t unused = 0;    // kept for reuse
  std::size_t inUse = 0;     // acquired and not yet released
  std::size_t acquired = 0;  // Acquire calls so far
  std::size_t released = 0;  // accepted Release calls so far
  std::size_t created = 0;   // objects made because no free one was left
};

namespace detail {
std::size_t NextReferenceTypeSlot();

/// A small number per pooled type, fixed for the process; indexes a pool's free lists.
template <typename T>
std::size_t ReferenceTypeSlot() {
  static const std::size_t slot = NextReferenceTypeSlot();
  return slot;
}
}  // namespace detail

/// Recycles Reference objects with one free list per type. The pool owns every object it
/// creates: they live until the pool is destroyed, so users must not outlive it.
/// Main thread only.
class ReferencePool {
 public:
  ReferencePool() = default;
  ~ReferencePool();
  ReferencePool(const ReferencePool&) = delete;
  ReferencePool& operator=(const ReferencePool&) = delete;

  /// A recycled T if one is free, else a new one. The caller hands it back with Release.
  template <typename T>
  T* Acquire() {
    static_assert(std::is_base_of_v<Reference, T>, "pooled types derive from Reference");
    static_assert(std::is_default_constructible_v<T>, "pooled types need a default constructor");
    Bucket& bucket = BucketAt(detail::ReferenceTypeSlot<T>(), typeid(T));
    if (bucket.free.empty()) {
      auto created = std::make_unique<T>();
      T* object = created.get();
      Adopt(bucket, std::move(created), detail::ReferenceTypeSlot<T>());
      return object;
    }
    return static_cast<T*>(TakeFree(bucket));
  }

  /// Clears the object and keeps it for reuse. Refuses (logs an error, returns false)
  /// null, an object of another pool, or one that is already back.
  bool Release(Reference* reference);

  /// True when the object was made by this pool and is currently acquired.
  bool IsInUse(const Reference* reference) const;

  template <typename T>
  ReferencePoolCounts CountsOf() const {
    const std::size_t slot = detail::ReferenceTypeSlot<T>();
    return slot < m_Buckets.size() && m_Buckets[slot] ? m_Buckets[slot]->counts
                                                      : ReferencePoolCounts{};
  }
  /// Totals over every type.
  ReferencePoolCounts Counts() const;

 private:
  struct Bucket {
    const std::type_info* type = nullptr;
    std::vector<std::unique_ptr<Reference>> owned;
    std::vector<Reference*> free;  // capacity kept >= owned.size(): Release never allocates
    ReferencePoolCounts counts;
  };

  Bucket& BucketAt(std::size_t slot, const std::type_info& type);
  void Adopt(Bucket& bucket, std::unique_ptr<Reference> object, std::size_t slot);
  Reference* TakeFree(Bucket& bucket);

  std::vector<std::unique_ptr<Bucket>> m_Buckets;  // indexed by type slot; empty slots null
};

}  // namespace platform
