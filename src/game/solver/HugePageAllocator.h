#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace game::solver {

/// An allocator for the search's big arrays: a block of 2 MiB or more is aligned to 2 MiB
/// and offered to the kernel for huge pages, so that random lookups in a table of
/// millions of states miss the address translation cache far less often, and the table
/// takes one page fault per 2 MiB instead of one per 4 KiB. Smaller blocks, and systems
/// without the advice, get plain memory.
template <typename T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  explicit HugePageAllocator(const HugePageAllocator<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = Rounded(count * sizeof(T));
    void* block = bytes >= kHugePage ? std::aligned_alloc(kHugePage, bytes) : std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where the kernel declines, the memory stays ordinary pages.
    if (bytes >= kHugePage) madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t /*count*/) { std::free(block); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>& /*other*/) const {
    return true;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  // Blocks of a huge page or more are whole huge pages, as aligned_alloc requires.
  static std::size_t Rounded(std::size_t bytes) {
    return bytes >= kHugePage ? (bytes + kHugePage - 1) / kHugePage * kHugePage
                              : (bytes == 0 ? 1 : bytes);
  }
};

}  // namespace game::solver
