#include "app/sim/SimRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include "app/HeadlessSession.h"
#include "app/sim/SimGuide.h"
#include "app/sim/SimPointer.h"
#include "app/sim/SimState.h"
#include "game/actors/Seat.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityData.h"
#include "game/ui/HintRunner.h"
#include "platform/framework/settings/JsonSettingsStore.h"

namespace game::sim {

namespace {

constexpr int kPrimaryButton = 0;
/// Pixels the pointer moves per frame during a seat drag.
constexpr float kDragStepPixels = 24.0f;
/// Seconds the seat is given to catch up with the finger before the next correction (the
/// steering closes 1 - e^-2 of the gap in that time), at most this many corrections per
/// goal, and how near its goal on screen the seat counts as there.
constexpr double kDragCatchUpSeconds = 0.2;
constexpr int kDragSteerRounds = 6;
constexpr float kDragClosePixels = 3.0f;
/// Seconds the pointer rests at the end of a drag, so the steered seat catches up
/// (the steering closes 1 - e^-5 of the gap in that time).
constexpr double kDragSettleSeconds = 0.5;
/// Seconds a click waits for its target to become clickable and hold still (a form
/// popping in), and how far a target may move in a frame to count as still.
constexpr double kClickWaitSeconds = 1.0;
constexpr float kClickSteadyPixels = 0.5f;
/// Frames a drop may take to go through the game's events (drop, then the board change).
constexpr int kDropFrames = 10;

std::string FormList(HeadlessSession& session) {
  std::string names;
  for (const OpenForm& form : OpenFormsBottomToTop(session))
    names += fmt::format("{0}{1}", names.empty() ? "" : ", ", form.name);
  return names.empty() ? "none" : names;
}

}  // namespace

bool SameJson(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& expected) {
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>();
    const double b = expected.get<double>();
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
  }
  if (actual.type() != expected.type()) return false;
  if (actual.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!SameJson(actual[i], expected[i])) return false;
    return true;
  }
  if (actual.is_object()) {
    if (actual.size() != expected.size()) return false;
    for (const auto& [key, value] : expected.items()) {
      const auto it = actual.find(key);
      if (it == actual.end() || !SameJson(*it, value)) return false;
    }
    return true;
  }
  return actual == expected;
}

SimRunner::SimRunner(SimOptions options, std::ostream& out)
    : m_Options(std::move(options)), m_Out(out) {
  // A script sees the hint's answer on the frame its search starts, on any machine: the
  // frame waits for the worker.
  HintRunner::SetWaitForAnswer(true);
}

SimRunner::~SimRunner() { HintRunner::SetWaitForAnswer(false); }

void SimRunner::Run(const std::vector<ScriptLine>& script) {
  for (const ScriptLine& line : script) Execute(line);
  if (!m_Session) WritePendingSettings(nullptr);
}

int SimRunner::FramesFor(double seconds) const {
  // A hair below a whole frame count is that count: 0.5 s at 1/60 s is 30 frames.
  return static_cast<int>(std::ceil(seconds / static_cast<double>(m_Options.frameSeconds) - 1e-6));
}

void SimRunner::WritePendingSettings(const ScriptLine* line) {
  if (m_SettingsWritten) return;
  m_SettingsWritten = true;
  if (m_PendingSettings.empty()) return;
  platform::JsonSettingsStore store(m_Options.settingsPath);
  store.Load();
  for (const SetCommand& set : m_PendingSettings) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int>)
            store.SetInt(set.key, value);
          else if constexpr (std::is_same_v<T, bool>)
            store.SetBool(set.key, value);
          else if constexpr (std::is_same_v<T, float>)
            store.SetFloat(set.key, value);
          else
            store.SetString(set.key, value);
        },
        set.value);
  }
  if (!store.Save()) {
    const std::string message =
        fmt::format("the settings could not be written to {0}", m_Options.settingsPath.string());
    if (line) throw SimFailure(*line, message);
    throw std::runtime_error(message);
  }
}

HeadlessSession& SimRunner::Game(const ScriptLine& line) {
  if (m_Session) return *m_Session;
  WritePendingSettings(&line);
  HeadlessSession::Options options;
  options.assetRoot = m_Options.assetRoot;
  options.settingsPath = m_Options.settingsPath;
  options.clock = m_Options.clock;
  options.frameSeconds = m_Options.frameSeconds;
  m_Session = std::make_unique<HeadlessSession>(std::move(options));
  m_LaunchLine = line.line;
  return *m_Session;
}

void SimRunner::Execute(const ScriptLine& line) {
  std::visit(
      [&](const auto& command) {
        using T = std::decay_t<decltype(command)>;
        if constexpr (std::is_same_v<T, SetCommand>) {
          if (m_Session)
            throw SimFailure(
                line,
                fmt::format("settings are written before the game starts; move this line above "
                            "line {0}, the first that runs the game",
                            m_LaunchLine));
          m_PendingSettings.push_back(command);
        } else if constexpr (std::is_same_v<T, ClockCommand>) {
          const auto by = std::chrono::microseconds(std::llround(command.seconds * 1e6));
          if (m_Session)
            m_Session->Clock().Advance(by);
          else
            m_Options.clock += by;
        } else if constexpr (std::is_same_v<T, FramesCommand>) {
          Game(line).Frames(command.count);
        } else if constexpr (std::is_same_v<T, SecondsCommand>) {
          Game(line).Frames(FramesFor(command.seconds));
        } else if constexpr (std::is_same_v<T, UntilCommand>) {
          Until(line, command);
        } else if constexpr (std::is_same_v<T, PointerCommand>) {
          Pointer(line, command);
        } else if constexpr (std::is_same_v<T, ClickCommand>) {
          Click(line, command);
        } else if constexpr (std::is_same_v<T, DragCommand>) {
          Drag(line, command);
        } else if constexpr (std::is_same_v<T, StateCommand>) {
          m_LastState = CaptureState(Game(line));
          m_Out << m_LastState->dump() << '\n' << std::flush;
        } else if constexpr (std::is_same_v<T, ExpectCommand>) {
          Expect(line, command);
        }
      },
      line.command);
}

void SimRunner::Until(const ScriptLine& line, const UntilCommand& until) {
  HeadlessSession& session = Game(line);
  std::function<bool()> reached;
  std::string goal;
  switch (until.kind) {
    case UntilCommand::Kind::Procedure: {
      // Found once by name; each frame then compares the running procedure itself.
      platform::ProcedureManager& procedures = session.App().Framework().Procedure();
      const platform::ProcedureBase* wanted = procedures.FindProcedure(until.name);
      if (!wanted)
        throw SimFailure(line, fmt::format("'{0}' is not a procedure of the game", until.name));
      reached = [&procedures, wanted] { return procedures.CurrentProcedure() == wanted; };
      goal = fmt::format("the procedure {0}", until.name);
      break;
    }
    case UntilCommand::Kind::Form:
      reached = [&] {
        for (const OpenForm& form : OpenFormsBottomToTop(session))
          if (form.id == until.formId) return true;
        return false;
      };
      goal = fmt::format("an open {0}", until.name);
      break;
    case UntilCommand::Kind::Idle:
      reached = [&] { return IsIdle(session); };
      goal = "an idle game (no passenger walking, nothing loading)";
      break;
    case UntilCommand::Kind::Hint:
      reached = [&] { return HintAnswered(session); };
      goal = "the hint's answer";
      break;
  }
  if (reached()) return;
  if (session.StepUntil(reached, FramesFor(until.maxSeconds))) return;

  const std::string blocking = session.BlockingLoadError();
  if (!blocking.empty())
    throw SimFailure(line, fmt::format("the game stopped on a load error: {0}", blocking));
  const PassengerCounts passengers = CountPassengers(session);
  throw SimFailure(
      line,
      fmt::format("did not reach {0} within {1} s (procedure {2}; open forms: {3}; walking: {4})",
                  goal, until.maxSeconds, session.Procedure(), FormList(session),
                  passengers.walking));
}

void SimRunner::PressAt(platform::Vec2 screen) {
  m_Session->Backend().QueuePointerMove(screen);
  m_Session->Backend().QueueButton(kPrimaryButton, true);
  m_Pressed = true;
  m_Session->Frames(1);
}

void SimRunner::MoveTo(platform::Vec2 screen) {
  m_Session->Backend().QueuePointerMove(screen);
  m_Session->Frames(1);
}

void SimRunner::Release() {
  m_Session->Backend().QueueButton(kPrimaryButton, false);
  m_Pressed = false;
  m_Session->Frames(1);
}

void SimRunner::ReleaseAndPressAt(platform::Vec2 screen) {
  // All three reach the backend before the next frame, as a fast finger's do.
  m_Session->Backend().QueueButton(kPrimaryButton, false);
  m_Session->Backend().QueuePointerMove(screen);
  m_Session->Backend().QueueButton(kPrimaryButton, true);
  m_Pressed = true;
  m_Session->Frames(1);
}

void SimRunner::Pointer(const ScriptLine& line, const PointerCommand& pointer) {
  HeadlessSession& session = Game(line);
  const platform::Screen& screen = session.App().Framework().GetEngine().GetScreen();
  const platform::Vec2 at = ScriptToScreen(pointer.x, pointer.y, screen.Width(), screen.Height());
  switch (pointer.kind) {
    case PointerCommand::Kind::Press:
      if (m_Pressed) throw SimFailure(line, "the pointer is pressed already; release it first");
      PressAt(at);
      break;
    case PointerCommand::Kind::Move:
      MoveTo(at);
      break;
    case PointerCommand::Kind::Release:
      if (!m_Pressed) throw SimFailure(line, "the pointer is not pressed");
      Release();
      break;
    case PointerCommand::Kind::Tap:
      if (m_Pressed) throw SimFailure(line, "the pointer is pressed; release it before a tap");
      PressAt(at);
      Release();
      break;
    case PointerCommand::Kind::Repress:
      if (!m_Pressed) throw SimFailure(line, "the pointer is not pressed; press it first");
      ReleaseAndPressAt(at);
      break;
  }
}

void SimRunner::Click(const ScriptLine& line, const ClickCommand& click) {
  HeadlessSession& session = Game(line);
  if (m_Pressed) throw SimFailure(line, "the pointer is pressed; release it before a click");
  // A form that has just opened may still pop in (its buttons grow out of the content's
  // centre) or wait for its content: the click goes once the target is clickable and has
  // kept its place for a frame, or, after a short wait, wherever it is then.
  std::optional<platform::Vec2> previous;
  for (int frame = FramesFor(kClickWaitSeconds); frame > 0; --frame) {
    try {
      const ClickTarget target = FindClickTarget(session, click);
      if (previous && glm::distance(*previous, target.screen) < kClickSteadyPixels) {
        PressAt(target.screen);
        Release();
        return;
      }
      previous = target.screen;
    } catch (const CommandError&) {
      previous.reset();
    }
    session.Frames(1);
  }
  try {
    const ClickTarget target = FindClickTarget(session, click);
    PressAt(target.screen);
    Release();
  } catch (const CommandError& error) {
    throw SimFailure(line, error.what());
  }
}

void SimRunner::PushSeat(const DragGesture& gesture) {
  const auto* seat =
      dynamic_cast<const Seat*>(m_Session->App().Framework().Entity().GetEntity(gesture.seatId));
  if (!seat || gesture.goals.empty()) throw CommandError("the dragged seat is gone");
  const platform::Vec2 from = WorldToScreen(*m_Session, seat->CachedTransform().Position());
  const platform::Vec2 to = WorldToScreen(*m_Session, gesture.goals.back());
  PressAt(from);
  const int steps =
      std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kDragStepPixels)));
  for (int i = 1; i <= steps; ++i)
    MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  m_Session->Frames(FramesFor(kDragCatchUpSeconds));
}

void SimRunner::SteerSeat(const DragGesture& gesture) {
  // As a player does, the finger watches the seat, not itself: towards each goal it moves
  // by what still separates the seat from it on screen, and lets the seat (which trails
  // the finger and may lag it on the tilted view) catch up before the next correction or
  // the next turn.
  const auto seatOnScreen = [&] {
    const auto* seat =
        dynamic_cast<const Seat*>(m_Session->App().Framework().Entity().GetEntity(gesture.seatId));
    if (!seat) throw CommandError("the dragged seat is gone");
    return WorldToScreen(*m_Session, seat->CachedTransform().Position());
  };
  platform::Vec2 finger = seatOnScreen();
  PressAt(finger);
  for (const platform::Vec3& goal : gesture.goals) {
    for (int round = 0; round < kDragSteerRounds; ++round) {
      const platform::Vec2 gap = WorldToScreen(*m_Session, goal) - seatOnScreen();
      if (glm::length(gap) < kDragClosePixels) break;
      const int steps =
          std::max(1, static_cast<int>(std::ceil(glm::length(gap) / kDragStepPixels)));
      for (int i = 1; i <= steps; ++i)
        MoveTo(finger + gap * (static_cast<float>(i) / static_cast<float>(steps)));
      finger += gap;
      m_Session->Frames(FramesFor(kDragCatchUpSeconds));
    }
  }
}

void SimRunner::Drag(const ScriptLine& line, const DragCommand& asked) {
  HeadlessSession& session = Game(line);
  DragCommand drag = asked;
  if (m_Pressed) throw SimFailure(line, "the pointer is pressed; release it before a drag");
  // As a player would, wait for the level's seats to be shown and while seat dragging is
  // paused (passengers walking, a board change on its way to them).
  platform::Framework& fw = session.App().Framework();
  const ProcedureGame* game = fw.Procedure().GetProcedure<ProcedureGame>();
  platform::EventBus& events = fw.Event();
  const auto canDrag = [&] {
    if (!fw.Procedure().IsCurrent<ProcedureGame>() || !game) return true;
    return game->IsPlay() && events.QueuedCount() == 0 && fw.Entity().LoadingEntityCount() == 0 &&
           FindSeatPanel(session) != nullptr;
  };
  if (!canDrag() && !session.StepUntil(canDrag, FramesFor(kDefaultUntilSeconds)))
    throw SimFailure(
        line,
        fmt::format("seat dragging stayed paused for {0} s (open forms: {1}; walking: {2})",
                    kDefaultUntilSeconds, FormList(session), CountPassengers(session).walking));
  if (drag.fromGuide) {
    // The HUD finds its move in its own update: give it the frame that follows the change.
    session.Frames(1);
    const std::optional<GuideMove> move = GuideMoveShown(session);
    if (!move) throw SimFailure(line, "the guide shows no move");
    drag.seatNumber = move->fromSeatNumber;
    drag.areaIndex = move->toSeatNumber;
    // The hand's way round the other seats: its turns between the two ends.
    if (move->dragPath.size() > 2)
      drag.via.assign(move->dragPath.begin() + 1, move->dragPath.end() - 1);
  }
  DragGesture gesture;
  int startedOn = drag.seatNumber;
  try {
    gesture = PlanDrag(session, drag);
    if (drag.refused)
      PushSeat(gesture);
    else
      SteerSeat(gesture);
  } catch (const CommandError& error) {
    if (m_Pressed) Release();
    throw SimFailure(line, error.what());
  }
  session.Frames(FramesFor(kDragSettleSeconds));
  Release();

  // The drop is recorded when the game delivers its events; then the seat must stand on
  // the area asked for (the jump pick, a drag onto the seat's own area, stays put).
  for (int i = 0; i < kDropFrames && events.QueuedCount() > 0; ++i) session.Frames(1);
  if (drag.refused) {
    if (gesture.seat->SeatNumber() != startedOn)
      throw SimFailure(line, fmt::format("the seat ended on seat number {0}: the drop onto area "
                                         "{1} was not refused",
                                         gesture.seat->SeatNumber(), drag.areaIndex));
    return;
  }
  if (gesture.seat->SeatNumber() != drag.areaIndex)
    throw SimFailure(
        line,
        fmt::format("the seat ended on seat number {0}, not on area {1} (the game refused the "
                    "drop, something blocked the way, or play stopped meanwhile)",
                    gesture.seat->SeatNumber(), drag.areaIndex));
}

void SimRunner::Expect(const ScriptLine& line, const ExpectCommand& expect) const {
  if (!m_LastState)
    throw SimFailure(line, "there is no state line yet to check; put 'state' above it");
  const nlohmann::ordered_json::json_pointer pointer(expect.pointer);
  if (!m_LastState->contains(pointer))
    throw SimFailure(line, fmt::format("the last state has no {0}", expect.pointer));
  const nlohmann::ordered_json& actual = m_LastState->at(pointer);
  if (!SameJson(actual, expect.value))
    throw SimFailure(line, fmt::format("expected {0} at {1}, the last state has {2}",
                                       expect.value.dump(), expect.pointer, actual.dump()));
}

}  // namespace game::sim
