#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game/solver/HintSearch.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define SEATSHUFFLE_HINT_THREADS 1
#else
#define SEATSHUFFLE_HINT_THREADS 0
#endif

namespace game {

/// Runs the hint's search beside the frames. Where there are threads it runs on a worker
/// of lowered priority that owns its copy of the board: the game thread hands the board
/// over and polls for the answer, and a new board or the level's end cancels the worker
/// between two bounded pieces of work. A cancelled worker is joined once it has freed its
/// search and said so, so that no frame waits for it. The browser build has one thread:
/// there the search goes on a piece at a time within the share of the frame it is given.
class HintRunner {
 public:
  /// Successor states searched between two looks at the clock or the cancel flag.
  static constexpr std::size_t kWorkPiece = 2048;

  enum class Mode {
    Worker,  // a thread of its own (not in the single-threaded browser build)
    Frames,  // a share of each frame on the game thread
  };
  /// The mode this build uses.
  static constexpr Mode kDefaultMode = SEATSHUFFLE_HINT_THREADS ? Mode::Worker : Mode::Frames;

  explicit HintRunner(Mode mode = kDefaultMode);
  ~HintRunner();
  HintRunner(const HintRunner&) = delete;
  HintRunner& operator=(const HintRunner&) = delete;

  /// Cancels any search under way and starts one on `board`.
  void Start(solver::HintBoard board);
  /// Cancels the search and forgets the answer (its worker is joined once it is done).
  void Stop();
  /// Once a frame on the game thread: takes a finished answer; in Frames mode first goes on
  /// searching for about `shareSeconds`.
  void Poll(double shareSeconds);

  bool Busy() const { return m_Busy; }
  const std::optional<solver::HintAnswer>& Answer() const { return m_Answer; }
  Mode GetMode() const { return m_Mode; }

  /// Whether any hint search is under way in the process (what the frame timings mark).
  static bool AnySearchUnderWay();

  /// The simulator's switch: Poll waits for the worker's answer, so that a script sees the
  /// answer on the same frame on every machine, however busy it is.
  static void SetWaitForAnswer(bool wait);

 private:
  void SetBusy(bool busy);
  void PollFrames(double shareSeconds);
  void PollWorker();

  Mode m_Mode;
  bool m_Busy = false;
  std::optional<solver::HintAnswer> m_Answer;
  solver::HintSearch m_Search;  // Frames mode

#if SEATSHUFFLE_HINT_THREADS
  /// What one worker hands over, under its mutex: its answer, once it is done.
  struct Mailbox {
    std::mutex mutex;
    std::condition_variable finished;
    bool posted = false;
    std::optional<solver::HintAnswer> answer;
  };
  struct Worker {
    std::shared_ptr<Mailbox> mailbox;
    std::jthread thread;
  };
  static void RunWorker(std::stop_token stop, solver::HintBoard board, Mailbox& mailbox);
  /// Joins the cancelled workers that are done (all of them when `wait`).
  void JoinRetired(bool wait);

  Worker m_Worker;
  std::vector<Worker> m_Retired;  // cancelled, finishing their current piece
#endif
};

}  // namespace game
