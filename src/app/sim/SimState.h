#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
class UIForm;
}  // namespace platform

namespace game {
class CustomerCtrl;
class HeadlessSession;
class SeatGrid;
class SeatPanel;
}  // namespace game

namespace game::sim {

/// An open form with its UIFormId (0 when its asset is in no UI form table row).
struct OpenForm {
  int id = 0;
  std::string name;
  platform::UIForm* form = nullptr;
};

/// The open forms, bottom to top: groups from the lowest depth up, each group from its
/// bottom form to its top form.
std::vector<OpenForm> OpenFormsBottomToTop(HeadlessSession& session);

/// The shown seat panel and passenger queue controller of the running level, or null.
SeatPanel* FindSeatPanel(HeadlessSession& session);
CustomerCtrl* FindCustomerCtrl(HeadlessSession& session);

/// How many shown passengers walk, and how many sit on their seats.
struct PassengerCounts {
  int walking = 0;
  int seated = 0;
};
PassengerCounts CountPassengers(HeadlessSession& session);

/// True when no passenger walks, no asset, entity, form or scene is loading, and no game
/// event waits for delivery (a dropped seat's move is not through until its events are).
bool IsIdle(HeadlessSession& session);

/// Every cell's MapPointState as a number, row by row from row 0: the state line's
/// grid cells and the route tool's answers.
nlohmann::ordered_json CellStates(const SeatGrid& grid);

/// The state line: procedure, forms, progress, the level procedure's timer and boosters,
/// the board, the seats, the queues, the passengers, the sound switch (stored, and the
/// sound groups muted now), the haptics switch, the feedback cues played and the
/// vibrations asked for since the last state line, the HUD's guide (SimGuide.h) and the
/// recent log problems.
nlohmann::ordered_json CaptureState(HeadlessSession& session);

}  // namespace game::sim
