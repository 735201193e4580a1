#pragma once

#include <cstddef>
#include <vector>

#include "game/solver/HugePageAllocator.h"

namespace game::solver {

/// A growable array of fixed-width records (`width` values of T each) kept in chunks of
/// 2^kShift records: appending never moves or copies what is stored, so no single append
/// costs more than one chunk's allocation, and a record's address stays put. T must be a
/// trivial type: chunks are left uninitialised until written.
template <typename T, int kShift>
class ChunkedArray {
 public:
  static constexpr std::size_t kChunkRecords = std::size_t{1} << kShift;

  explicit ChunkedArray(std::size_t width = 1) : m_Width(width) {}
  ~ChunkedArray() { Release(); }
  ChunkedArray(const ChunkedArray&) = delete;
  ChunkedArray& operator=(const ChunkedArray&) = delete;
  ChunkedArray(ChunkedArray&& other) noexcept
      : m_Width(other.m_Width), m_Chunks(std::move(other.m_Chunks)), m_Size(other.m_Size) {
    other.m_Chunks.clear();
    other.m_Size = 0;
  }

  std::size_t Size() const { return m_Size; }
  /// The bytes of one chunk.
  std::size_t ChunkBytes() const { return kChunkRecords * m_Width * sizeof(T); }
  /// The bytes of the chunks allocated so far.
  std::size_t Bytes() const { return m_Chunks.size() * kChunkRecords * m_Width * sizeof(T); }
  bool Empty() const { return m_Size == 0; }

  T* At(std::size_t index) {
    return m_Chunks[index >> kShift] + (index & (kChunkRecords - 1)) * m_Width;
  }
  const T* At(std::size_t index) const {
    return m_Chunks[index >> kShift] + (index & (kChunkRecords - 1)) * m_Width;
  }
  T& operator[](std::size_t index) { return *At(index); }
  const T& operator[](std::size_t index) const { return *At(index); }

  /// Room for one more record, at the end; its values are unset.
  T* Append() {
    if ((m_Size >> kShift) == m_Chunks.size())
      m_Chunks.push_back(HugePageAllocator<T>().allocate(kChunkRecords * m_Width));
    return At(m_Size++);
  }
  void PushBack(const T& value) { *Append() = value; }

  /// Empties the array and keeps its chunks for the next records.
  void Clear() { m_Size = 0; }

  void Swap(ChunkedArray& other) noexcept {
    std::swap(m_Width, other.m_Width);
    m_Chunks.swap(other.m_Chunks);
    std::swap(m_Size, other.m_Size);
  }

 private:
  void Release() {
    for (T* chunk : m_Chunks) HugePageAllocator<T>().deallocate(chunk, kChunkRecords * m_Width);
    m_Chunks.clear();
    m_Size = 0;
  }

  std::size_t m_Width;
  std::vector<T*> m_Chunks;
  std::size_t m_Size = 0;
};

}  // namespace game::solver
