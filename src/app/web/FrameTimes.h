#pragma once

#include <cstddef>
#include <vector>

namespace game::web {

/// The last frames' times in milliseconds, kept in a ring of fixed size (a page may stay
/// open for hours), with their percentiles for the speed figures.
class FrameTimes {
 public:
  explicit FrameTimes(std::size_t capacity = 3600);

  void Add(double milliseconds);
  /// Frames kept (at most the capacity).
  std::size_t Count() const { return m_Count; }
  /// The time that the share p (0 to 1) of the kept frames do not exceed, by the
  /// nearest-rank rule; 0 when no frame is kept.
  double Percentile(double p) const;

 private:
  std::vector<double> m_Ring;
  std::size_t m_Next = 0;
  std::size_t m_Count = 0;
};

}  // namespace game::web
