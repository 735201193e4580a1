#include "app/web/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace game::web {

FrameTimes::FrameTimes(std::size_t capacity) : m_Ring(std::max<std::size_t>(capacity, 1)) {}

void FrameTimes::Add(double milliseconds) {
  m_Ring[m_Next] = milliseconds;
  m_Next = (m_Next + 1) % m_Ring.size();
  m_Count = std::min(m_Count + 1, m_Ring.size());
}

double FrameTimes::Percentile(double p) const {
  if (m_Count == 0) return 0.0;
  // Before the ring is full the kept frames are its first m_Count slots; after, all.
  std::vector<double> kept(m_Ring.begin(), m_Ring.begin() + static_cast<std::ptrdiff_t>(m_Count));
  std::sort(kept.begin(), kept.end());
  const double share = std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 1.0;
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(m_Count)));
  return kept[std::clamp<std::size_t>(rank, 1, m_Count) - 1];
}

}  // namespace game::web
