/*
 * Keeps suspended coroutines and resumes them when their recorded wait is due. Start runs a
 * routine to its first wait before storing it; Update and EndOfFrame then share ResumeDue, each
 * with its own test for what is due. Stopping only marks an entry, and Compact frees marked
 * entries once no pass is walking the list.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

namespace platform {

bool RoutineRunner::HostAlive(const Entry& entry) const {
  // The watch is tested first because the raw host pointer must not be followed once the host is
  // destroyed.
  return !entry.watch.expired() && entry.host->IsRoutineHostActive();
}

bool RoutineRunner::ResumeEntry(Entry& entry) {
  entry.routine.Resume();
  // A finished routine has no new wait to record, so the caller drops it.
  if (entry.routine.Done()) return false;
  const auto& promise = entry.routine.Promise();
  entry.remaining = promise.waitSeconds;
  entry.waitFrame = m_Frame;
  return true;
}

RoutineId RoutineRunner::Start(const RoutineHost& host, Routine routine) {
  if (!routine.Valid() || !host.IsRoutineHostActive()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = m_NextId++;
  entry->host = &host;
  entry->watch = host.Watch();
  entry->routine = std::move(routine);
  // A routine that ends here is never stored, and its coroutine is destroyed together with the
  // entry.
  if (!ResumeEntry(*entry)) return 0;
  const RoutineId id = entry->id;
  m_Entries.push_back(std::move(entry));
  return id;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& entry : m_Entries)
    if (entry->id == id) entry->stopped = true;
  Compact();
}

void RoutineRunner::StopAll(const RoutineHost& host) {
  for (auto& entry : m_Entries)
    if (entry->host == &host) entry->stopped = true;
  Compact();
}

void RoutineRunner::StopEverything() {
  for (auto& entry : m_Entries) entry->stopped = true;
  Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  // A marked entry can still be in the list during a pass, so its id alone does not prove it is
  // running.
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const auto& entry) {
    return entry->id == id && !entry->stopped && HostAlive(*entry);
  });
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                [](const auto& entry) { return !entry->stopped; }));
}

template <typename IsDue>
void RoutineRunner::ResumeDue(IsDue isDue) {
  ++m_Walking;
  // Routines started while walking are appended and wait for a later pass.
  const std::size_t count = m_Entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are held by pointer, so this reference survives the list growing when the resumed
    // routine starts another.
    Entry& entry = *m_Entries[i];
    if (entry.stopped) continue;
    if (!HostAlive(entry)) {
      entry.stopped = true;
      continue;
    }
    if (isDue(entry) && !ResumeEntry(entry)) entry.stopped = true;
  }
  --m_Walking;
  Compact();
}

void RoutineRunner::Update(std::uint64_t frameIndex, float scaledDeltaSeconds) {
  m_Frame = frameIndex;
  ResumeDue([&](Entry& entry) {
    const auto kind = entry.routine.Promise().waitKind;
    // An entry whose wait was recorded under this same frame index is skipped without losing any
    // time.
    if (kind == RoutineWaitKind::EndOfFrame || entry.waitFrame == m_Frame) return false;
    if (kind != RoutineWaitKind::Seconds) return true;
    // A 0.5 s wait recorded in frame 10 counts down through frames 11 to 15 at 0.1 s each. With a
    // zero delta it stands still, while next-frame waits still resume.
    entry.remaining -= scaledDeltaSeconds;
    // A little slack so that 5 frames of 0.1 s count as the 0.5 s they are.
    return !(entry.remaining > 1e-5f);
  });
}

void RoutineRunner::EndOfFrame() {
  // Each entry is visited once per pass, so a routine that waits for the end of the
  // frame again resumes at the end of the next frame.
  ResumeDue([](const Entry& entry) {
    return entry.routine.Promise().waitKind == RoutineWaitKind::EndOfFrame;
  });
}

void RoutineRunner::Compact() {
  // Erasing during a pass would shift the indices and could destroy the very coroutine that is
  // running, as when a routine stops itself.
  if (m_Walking > 0) return;
  std::erase_if(m_Entries, [](const auto& entry) { return entry->stopped; });
}

}  // namespace platform
