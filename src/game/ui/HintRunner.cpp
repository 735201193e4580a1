/*
 * Carries one hint search at a time from Start to an answer that Poll stores in m_Answer. In
 * Worker mode a thread searches and posts its result in a mutex-guarded mailbox; in Frames mode
 * Poll itself steps m_Search. The rest of the runner's state belongs to the game thread, so only
 * the mailbox and the two process-wide atomics need synchronising.
 */
#include "game/ui/HintRunner.h"

#include <atomic>
#include <chrono>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace game {
namespace {

std::atomic<bool> g_HintRunnerWaitsForAnswer{false};
std::atomic<int> g_HintSearchesUnderWay{0};

#if SEATSHUFFLE_HINT_THREADS
/// The worker takes only the CPU time the frames leave: the lowest priority of a normal
/// thread (Linux applies a nice value per thread). Elsewhere it keeps the default.
void LowerHintWorkerPriority() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}
#endif

}  // namespace

HintRunner::HintRunner(Mode mode) : m_Mode(SEATSHUFFLE_HINT_THREADS ? mode : Mode::Frames) {}

HintRunner::~HintRunner() {
  Stop();
#if SEATSHUFFLE_HINT_THREADS
  // Stop has already asked the last worker to quit and moved it to m_Retired, so this waits only
  // for pieces in progress and their cleanup.
  JoinRetired(true);
#endif
}

void HintRunner::SetWaitForAnswer(bool wait) { g_HintRunnerWaitsForAnswer = wait; }

bool HintRunner::AnySearchUnderWay() { return g_HintSearchesUnderWay > 0; }

void HintRunner::SetBusy(bool busy) {
  // Stop clears the flag even when nothing runs; without this check such calls would push the
  // process-wide count below zero.
  if (busy == m_Busy) return;
  m_Busy = busy;
  g_HintSearchesUnderWay += busy ? 1 : -1;
}

void HintRunner::Start(solver::HintBoard board) {
  Stop();
  SetBusy(true);
#if SEATSHUFFLE_HINT_THREADS
  if (m_Mode == Mode::Worker) {
    // The thread's lambda shares ownership of the mailbox, so it outlives the move of m_Worker
    // into m_Retired.
    auto mailbox = std::make_shared<Mailbox>();
    m_Worker.mailbox = mailbox;
    m_Worker.thread =
        std::jthread([mailbox, board = std::move(board)](std::stop_token stop) mutable {
          RunWorker(std::move(stop), std::move(board), *mailbox);
        });
    return;
  }
#endif
  m_Search.Start(std::move(board));
}

void HintRunner::Stop() {
#if SEATSHUFFLE_HINT_THREADS
  if (m_Worker.thread.joinable()) {
    m_Worker.thread.request_stop();
    m_Retired.push_back(std::move(m_Worker));
    m_Worker = {};
  }
  JoinRetired(false);
#endif
  m_Search.Stop();
  SetBusy(false);
  m_Answer.reset();
}

void HintRunner::Poll(double shareSeconds) {
#if SEATSHUFFLE_HINT_THREADS
  // Done before the busy check, since a cancelled worker may finish when no new search is running.
  if (!m_Retired.empty()) JoinRetired(false);
#endif
  if (!m_Busy) return;
  if (m_Mode == Mode::Worker) {
    PollWorker();
  } else {
    PollFrames(shareSeconds);
  }
}

void HintRunner::PollFrames(double shareSeconds) {
  if (g_HintRunnerWaitsForAnswer) {
    while (!m_Search.Step(kWorkPiece)) {
    }
  } else if (shareSeconds > 0.0) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(shareSeconds);
    // The step comes before the clock check, so even a tiny positive share makes progress; a share
    // of zero does no work.
    while (!m_Search.Step(kWorkPiece) && std::chrono::steady_clock::now() < until) {
    }
  }
  if (m_Search.Busy()) return;
  m_Answer = m_Search.Answer();
  m_Search.Stop();
  SetBusy(false);
}

void HintRunner::PollWorker() {
#if SEATSHUFFLE_HINT_THREADS
  Mailbox& mailbox = *m_Worker.mailbox;
  {
    std::unique_lock lock(mailbox.mutex);
    if (g_HintRunnerWaitsForAnswer) mailbox.finished.wait(lock, [&] { return mailbox.posted; });
    // Not posted yet: the runner stays busy and the next Poll looks again.
    if (!mailbox.posted) return;
    m_Answer = std::move(mailbox.answer);
  }
  // The worker has posted its last word and is on its way out.
  m_Worker.thread.join();
  m_Worker = {};
  SetBusy(false);
#endif
}

#if SEATSHUFFLE_HINT_THREADS
void HintRunner::JoinRetired(bool wait) {
  std::erase_if(m_Retired, [wait](Worker& worker) {
    if (!wait) {
      const std::lock_guard lock(worker.mailbox->mutex);
      // Joining now would block the frame until the worker's piece ends, so it stays in the list.
      if (!worker.mailbox->posted) return false;
    }
    worker.thread.join();
    return true;
  });
}

void HintRunner::RunWorker(std::stop_token stop, solver::HintBoard board, Mailbox& mailbox) {
  LowerHintWorkerPriority();
  std::optional<solver::HintAnswer> answer;
  {
    solver::HintSearch search;
    search.Start(std::move(board));
    while (!stop.stop_requested()) {
      if (search.Step(kWorkPiece)) {
        answer = search.Answer();
        break;
      }
    }
    // The search's tables go here, on the worker, not on the game thread.
  }
  {
    // Posted after a cancel too, with an empty answer, because JoinRetired relies on the flag to
    // know the thread is finishing.
    const std::lock_guard lock(mailbox.mutex);
    mailbox.answer = std::move(answer);
    mailbox.posted = true;
  }
  mailbox.finished.notify_all();
}
#endif

}  // namespace game
