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

HintRunner::~HintRunner() { Stop(); }

void HintRunner::SetWaitForAnswer(bool wait) { g_HintRunnerWaitsForAnswer = wait; }

bool HintRunner::AnySearchUnderWay() { return g_HintSearchesUnderWay > 0; }

void HintRunner::SetBusy(bool busy) {
  if (busy == m_Busy) return;
  m_Busy = busy;
  g_HintSearchesUnderWay += busy ? 1 : -1;
}

void HintRunner::Start(solver::HintBoard board) {
  Stop();
  SetBusy(true);
#if SEATSHUFFLE_HINT_THREADS
  if (m_Mode == Mode::Worker) {
    m_Posted = false;
    m_Posting.reset();
    m_Worker = std::jthread([this, board = std::move(board)](std::stop_token stop) mutable {
      RunWorker(std::move(stop), std::move(board));
    });
    return;
  }
#endif
  m_Search.Start(std::move(board));
}

void HintRunner::Stop() {
#if SEATSHUFFLE_HINT_THREADS
  if (m_Worker.joinable()) {
    m_Worker.request_stop();
    m_Worker.join();
  }
  m_Posting.reset();
  m_Posted = false;
#endif
  m_Search.Stop();
  SetBusy(false);
  m_Answer.reset();
}

void HintRunner::Poll(double shareSeconds) {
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
  {
    std::unique_lock lock(m_Mutex);
    if (g_HintRunnerWaitsForAnswer) m_Finished.wait(lock, [this] { return m_Posted; });
    if (!m_Posted) return;
    m_Answer = std::move(m_Posting);
    m_Posting.reset();
  }
  // The worker has posted its last word and is on its way out.
  m_Worker.join();
  SetBusy(false);
#endif
}

#if SEATSHUFFLE_HINT_THREADS
void HintRunner::RunWorker(std::stop_token stop, solver::HintBoard board) {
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
    const std::lock_guard lock(m_Mutex);
    m_Posting = std::move(answer);
    m_Posted = true;
  }
  m_Finished.notify_all();
}
#endif

}  // namespace game
