/*
 * Recycles objects through one bucket per type, whose owned list keeps the objects alive while its
 * free list holds those ready for reuse. A new object enters through Adopt, a recycled one goes
 * out through TakeFree, and Release clears it and files it again. The pool pointer, type slot and
 * in-use flag stamped on the object let Release and IsInUse judge a reference without a search.
 */
#include "platform/framework/event/ReferencePool.h"

#include <atomic>

#include "platform/core/Log.h"

namespace platform {

std::size_t detail::NextReferenceTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

ReferencePool::~ReferencePool() {
  for (const auto& bucket : m_Buckets) {
    if (bucket && bucket->counts.inUse > 0) {
      Log::Warning("ReferencePool: {0} object(s) of '{1}' still in use when the pool is destroyed.",
                   bucket->counts.inUse, bucket->type->name());
    }
  }
}

ReferencePool::Bucket& ReferencePool::BucketAt(std::size_t slot, const std::type_info& type) {
  // Slots are numbered per process, not per pool: a pool whose first type has slot 3 grows to four
  // entries and leaves 0 to 2 null. Buckets sit behind pointers, so growing does not move them.
  if (slot >= m_Buckets.size()) m_Buckets.resize(slot + 1);
  auto& bucket = m_Buckets[slot];
  if (!bucket) {
    bucket = std::make_unique<Bucket>();
    bucket->type = &type;
  }
  return *bucket;
}

void ReferencePool::Adopt(Bucket& bucket, std::unique_ptr<Reference> object, std::size_t slot) {
  object->m_Pool = this;
  object->m_TypeSlot = slot;
  object->m_InUse = true;
  bucket.owned.push_back(std::move(object));
  bucket.free.reserve(bucket.owned.capacity());
  ++bucket.counts.created;
  ++bucket.counts.acquired;
  ++bucket.counts.inUse;
}

// The free list must not be empty; Acquire checks that first. The object returned last is reused
// first.
Reference* ReferencePool::TakeFree(Bucket& bucket) {
  Reference* object = bucket.free.back();
  bucket.free.pop_back();
  object->m_InUse = true;
  --bucket.counts.unused;
  ++bucket.counts.acquired;
  ++bucket.counts.inUse;
  return object;
}

bool ReferencePool::Release(Reference* reference) {
  if (!reference) {
    Log::Error("ReferencePool: can not release a null reference.");
    return false;
  }
  if (reference->m_Pool != this) {
    Log::Error("ReferencePool: '{0}' was not acquired from this pool; release refused.",
               typeid(*reference).name());
    return false;
  }
  if (!reference->m_InUse) {
    Log::Error("ReferencePool: '{0}' is already released; a second release is refused.",
               typeid(*reference).name());
    return false;
  }
  Bucket& bucket = *m_Buckets[reference->m_TypeSlot];
  // Cleared before it joins the free list, so that Acquire can not hand it out half reset.
  reference->Clear();
  reference->m_InUse = false;
  bucket.free.push_back(reference);
  ++bucket.counts.unused;
  ++bucket.counts.released;
  --bucket.counts.inUse;
  return true;
}

bool ReferencePool::IsInUse(const Reference* reference) const {
  return reference && reference->m_Pool == this && reference->m_InUse;
}

ReferencePoolCounts ReferencePool::Counts() const {
  ReferencePoolCounts total;
  for (const auto& bucket : m_Buckets) {
    if (!bucket) continue;
    total.unused += bucket->counts.unused;
    total.inUse += bucket->counts.inUse;
    total.acquired += bucket->counts.acquired;
    total.released += bucket->counts.released;
    total.created += bucket->counts.created;
  }
  return total;
}

}  // namespace platform
