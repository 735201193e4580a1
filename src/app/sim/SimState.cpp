/*
 * Turns the running headless game into the ordered JSON of a state line, and offers the look-ups
 * and the idle test as separate calls. CaptureState fetches the shared inputs once (open forms,
 * seat panel, queue controller, passenger counts) and hands them to small builders in the unnamed
 * namespace, which answer null, an empty array or false when their object is absent. Game objects
 * are found by walking the loaded entities and casting their logic to the wanted type. A capture
 * is not a pure read: it takes the cues and vibrations gathered since the last one, so the next
 * capture does not repeat them.
 */
#include "app/sim/SimState.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/HeadlessSession.h"
#include "app/sim/SimGuide.h"
#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/NoSeatSign.h"
#include "game/actors/SeatHignlight.h"
#include "game/actors/SeatPanel.h"
#include "game/board/SeatGrid.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/ButtonNotice.h"
#include "game/ui/GameForm.h"
#include "game/ui/UIIds.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroup.h"
#include "platform/framework/sound/SoundGroup.h"

namespace game::sim {

namespace {

using Json = nlohmann::ordered_json;

/// Timers to the millisecond: readable, and exact enough to compare in scripts.
double Milliseconds(float seconds) {
  // The value is widened to double before rounding, so the result prints short: 0.1f would widen
  // to 0.10000000149 but comes out as 0.1, and 12.34567 becomes 12.346.
  return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0;
}

// Searches the form table by rebuilding the asset path of its rows, as an open form knows its path
// but not its id. The first match wins. The result is 0 both when the table is not loaded and when
// no row matches.
int FormIdOfAsset(platform::Framework& fw, const std::string& assetPath) {
  const auto* table = fw.DataTable().GetDataTable<DRUIForm>();
  if (!table) return 0;
  for (const DRUIForm* row : table->GetAllDataRows())
    if (AssetUtility::GetUIFormAsset(row->AssetName()) == assetPath) return row->Id();
  return 0;
}

// Returns the first loaded entity whose logic is a T or derives from it, or null. With several of
// them, the order of the entity list decides.
template <typename T>
T* FindShown(HeadlessSession& session) {
  for (platform::EntityLogic* logic : session.App().Framework().Entity().GetAllLoadedEntities())
    if (auto* found = dynamic_cast<T*>(logic)) return found;
  return nullptr;
}

// A null return becomes JSON null, so a script can tell "no board" from a board with no cells.
// Mind the two orders: "start" is [x, y], but "cells" is indexed row first, so the cell at x 2, y
// 1 is /grid/cells/1/2.
Json GridJson(const SeatPanel* panel) {
  const SeatGrid* grid = panel ? panel->Grid() : nullptr;
  if (!grid || !panel->GetSeatPanelData()) return nullptr;
  Json out;
  out["row"] = grid->Row();
  out["col"] = grid->Col();
  out["start"] = Json::array({grid->StartCell().x, grid->StartCell().y});
  out["cells"] = CellStates(*grid);
  out["extraOpen"] = panel->IsExtraOpen();
  return out;
}

// Keeps the order of the panel's list, so /seats/0 is the first entry there and not seat number 0.
// No panel gives an empty array, unlike the grid's null.
Json SeatsJson(const SeatPanel* panel) {
  Json seats = Json::array();
  if (!panel) return seats;
  for (const auto& seat : panel->SeatDataList()) {
    Json entry;
    entry["seatNumber"] = seat->SeatNumber();
    entry["color"] = seat->ColorNumber();
    entry["isStatic"] = seat->IsStatic();
    entry["isDouble"] = seat->IsDouble();
    entry["isJump"] = seat->IsJump;
    seats.push_back(std::move(entry));
  }
  return seats;
}

// Lists the waiting passengers' types from the front of the queue. A passenger without data is
// left out, so later entries move up by one. Any queue number other than 1 reads queue 2.
Json QueueJson(const CustomerCtrl* ctrl, int queue) {
  Json colours = Json::array();
  if (!ctrl) return colours;
  for (const Customer* customer : queue == 1 ? ctrl->CustomerQueue1() : ctrl->CustomerQueue2())
    if (customer && customer->GetCustomerData())
      colours.push_back(customer->GetCustomerData()->CustomerType());
  return colours;
}

// Walks the object tree depth first, a parent's text before its children's. An object that is not
// active in the hierarchy ends the walk there, since nothing below it can be active either.
void CollectNotices(const platform::GameObject& object, const std::string& form, Json& out) {
  if (!object.ActiveInHierarchy()) return;
  if (std::optional<std::string> text = ButtonNotice::Showing(object))
    out.push_back(Json{{"form", form}, {"by", object.Name()}, {"text", *text}});
  for (const auto& child : object.Children()) CollectNotices(*child, form, out);
}

/// The texts that forms show by their buttons now ("Not enough coins").
Json NoticesJson(const std::vector<OpenForm>& forms) {
  Json notices = Json::array();
  for (const OpenForm& form : forms)
    if (form.form) CollectNotices(form.form->Handle(), form.name, notices);
  return notices;
}

/// Whether the HUD shows its clock (timed levels only).
bool ClockShown(const std::vector<OpenForm>& forms) {
  // Forms of other types fail the cast and are passed over, so the answer is false when no
  // GameForm is open.
  for (const OpenForm& form : forms)
    if (const auto* hud = form.form ? dynamic_cast<const GameForm*>(&form.form->Logic()) : nullptr)
      if (hud->IsClockShown()) return true;
  return false;
}

/// Whether the HUD's clock shows its last-seconds warning.
bool TimeWarning(const std::vector<OpenForm>& forms) {
  for (const OpenForm& form : forms)
    if (const auto* hud = form.form ? dynamic_cast<const GameForm*>(&form.form->Logic()) : nullptr)
      if (hud->IsTimeWarning()) return true;
  return false;
}

/// The slot the held seat's preview shows, or null.
Json PreviewJson(HeadlessSession& session) {
  // The slot is tested for being there, not for its value, so slot 0 is still reported.
  const SeatHignlight* highlight = FindShown<SeatHignlight>(session);
  if (!highlight || !highlight->PreviewSlot()) return nullptr;
  return Json{{"slot", *highlight->PreviewSlot()}, {"accepted", highlight->PreviewAccepted()}};
}

/// Every passenger showing the no-seat sign, as the queue it is the front of (0 when it is
/// no front, which would be a fault).
Json NoSeatSignsJson(HeadlessSession& session, const CustomerCtrl* ctrl) {
  // Null for an empty queue or a missing controller. The customer compared with it below is never
  // null, so a missing front matches nobody.
  const auto front = [ctrl](int queue) -> const Customer* {
    if (!ctrl) return nullptr;
    const std::vector<Customer*> waiting =
        queue == 1 ? ctrl->CustomerQueue1() : ctrl->CustomerQueue2();
    return waiting.empty() ? nullptr : waiting.front();
  };
  Json queues = Json::array();
  for (platform::EntityLogic* logic : session.App().Framework().Entity().GetAllLoadedEntities()) {
    const auto* customer = dynamic_cast<const Customer*>(logic);
    if (!customer || !NoSeatSign::IsShown(*customer)) continue;
    queues.push_back(customer == front(1) ? 1 : customer == front(2) ? 2 : 0);
  }
  // Sorting makes the array independent of the entity list's order: signs found on queue 2's front
  // and then queue 1's give [1, 2], which a script can compare as a whole.
  std::sort(queues.begin(), queues.end());
  return queues;
}

}  // namespace

// Row() bounds y and Col() bounds x, so a grid of 2 rows and 3 columns gives two arrays of three
// numbers.
nlohmann::ordered_json CellStates(const SeatGrid& grid) {
  Json rows = Json::array();
  for (int y = 0; y < grid.Row(); ++y) {
    Json row = Json::array();
    for (int x = 0; x < grid.Col(); ++x) row.push_back(static_cast<int>(grid.GetState(x, y)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<OpenForm> OpenFormsBottomToTop(HeadlessSession& session) {
  platform::Framework& fw = session.App().Framework();
  std::vector<platform::UIGroup*> groups = fw.UI().GetAllUIGroups();
  // A stable sort keeps groups of equal depth in the order the UI lists them.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const platform::UIGroup* a, const platform::UIGroup* b) {
                     return a->Depth() < b->Depth();
                   });
  std::vector<OpenForm> forms;
  for (platform::UIGroup* group : groups) {
    std::vector<platform::UIForm*> topFirst = group->GetAllUIForms();
    // A group lists its top form first, so it is read backwards. A group at depth 0 holding [B, A]
    // and one at depth 5 holding [C] give A, B, C.
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
      const int id = FormIdOfAsset(fw, (*it)->UIFormAssetName());
      forms.push_back(OpenForm{id, ToName(static_cast<UIFormId>(id)), *it});
    }
  }
  return forms;
}

// Neither look-up asks which procedure runs; CaptureState makes that test itself before calling
// them.
SeatPanel* FindSeatPanel(HeadlessSession& session) { return FindShown<SeatPanel>(session); }
CustomerCtrl* FindCustomerCtrl(HeadlessSession& session) {
  return FindShown<CustomerCtrl>(session);
}

// The two flags are tested apart, and a passenger with neither set adds to neither count, so the
// sum can be less than the number of passengers.
PassengerCounts CountPassengers(HeadlessSession& session) {
  PassengerCounts counts;
  for (platform::EntityLogic* logic : session.App().Framework().Entity().GetAllLoadedEntities()) {
    const auto* customer = dynamic_cast<const Customer*>(logic);
    if (!customer) continue;
    if (customer->IsWalking()) ++counts.walking;
    if (customer->IsSeated()) ++counts.seated;
  }
  return counts;
}

// All six counts must be zero at the same moment. Timers play no part, so a running countdown does
// not keep the game from being idle.
bool IsIdle(HeadlessSession& session) {
  platform::Framework& fw = session.App().Framework();
  return CountPassengers(session).walking == 0 && fw.Event().QueuedCount() == 0 &&
         fw.Resource().PendingCount() == 0 && fw.Entity().LoadingEntityCount() == 0 &&
         fw.UI().LoadingUIFormCount() == 0 && fw.Scene().GetLoadingSceneAssetNames().empty();
}

nlohmann::ordered_json CaptureState(HeadlessSession& session) {
  platform::Framework& fw = session.App().Framework();
  platform::Settings& settings = fw.Setting();
  // The procedure object is looked up whether or not it is the current one, so the timer and
  // booster fields below can show its values outside a level too. The board, queues and preview
  // depend on inLevel instead.
  const ProcedureGame* game = fw.Procedure().GetProcedure<ProcedureGame>();
  const bool inLevel = fw.Procedure().IsCurrent<ProcedureGame>();
  const SeatPanel* panel = inLevel ? FindSeatPanel(session) : nullptr;
  const CustomerCtrl* ctrl = inLevel ? FindCustomerCtrl(session) : nullptr;
  const PassengerCounts passengers = CountPassengers(session);

  // ordered_json keeps insertion order, so the order of these assignments is the order of the keys
  // in the printed line.
  Json state;
  state["procedure"] = session.Procedure();
  Json forms = Json::array();
  const std::vector<OpenForm> openForms = OpenFormsBottomToTop(session);
  for (const OpenForm& form : openForms)
    forms.push_back(Json{{"id", form.id}, {"name", form.name}});
  state["forms"] = std::move(forms);
  // The second argument is what a settings file without the key reports: level 1, no coins and no
  // pending reward.
  state["level"] = settings.GetInt(Constant::Setting::CurrentLevelNum, 1);
  state["coins"] = settings.GetInt(Constant::Setting::Coin, 0);
  state["pendingReward"] = settings.GetInt(Constant::Setting::PendingReward, 0);
  state["hearts"] = session.App().Heart().GetHeartNum();
  state["nextHeartTime"] = settings.GetString(Constant::Setting::NextHeartTime);
  state["remainTime"] = game ? Milliseconds(game->RemainTime()) : 0.0;
  state["isCountDown"] = game && game->IsCountDown();
  state["isPlay"] = game && game->IsPlay();
  state["isJumping"] = game && game->IsJumping();
  state["isUseFreeze"] = game && game->IsUseFreeze();
  state["isUseJump"] = game && game->IsUseJump();
  state["isUseExtra"] = game && game->IsUseExtra();
  state["freezeCoolTime"] = game ? Milliseconds(game->FreezeCoolTime()) : 0.0;
  state["timeWarning"] = TimeWarning(openForms);
  state["clockShown"] = ClockShown(openForms);
  state["notices"] = NoticesJson(openForms);
  // Unlike isPlay and its neighbours, this also needs the level to be running, so a win still held
  // by the procedure object does not show after the level is left.
  state["isLevelWon"] = inLevel && game && game->IsLevelWon();
  state["grid"] = GridJson(panel);
  state["seats"] = SeatsJson(panel);
  state["queue1"] = QueueJson(ctrl, 1);
  state["queue2"] = QueueJson(ctrl, 2);
  // Outside a level ctrl is null, so a passenger still showing the sign would be listed as 0.
  state["cantReach"] = NoSeatSignsJson(session, ctrl);
  state["preview"] = inLevel ? PreviewJson(session) : nullptr;
  state["seated"] = passengers.seated;
  state["walking"] = passengers.walking;
  state["soundMuted"] = settings.GetBool(Constant::Setting::SoundMuted, false);
  // soundMuted above is the stored switch, while this asks the sound groups themselves, so a
  // script can check that the switch reached them.
  Json muted = Json::array();
  for (const std::string& name : fw.Sound().SoundGroupNames())
    if (const platform::SoundGroup* group = fw.Sound().GetSoundGroup(name); group && group->Mute())
      muted.push_back(name);
  state["mutedGroups"] = std::move(muted);
  state["hapticsMuted"] = settings.GetBool(Constant::Setting::HapticsMuted, false);
  Json cues = Json::array();
  for (Cue cue : session.TakeCues()) cues.push_back(FeedbackCues::Name(cue));
  state["cues"] = std::move(cues);
  Json vibrations = Json::array();
  for (const platform::VibrationPattern& pattern : session.Haptics().TakePatterns())
    vibrations.push_back(pattern.milliseconds);
  state["vibrations"] = std::move(vibrations);
  state["guide"] = GuideJson(session);
  state["hint"] = HintJson(session);
  state["log"] = session.RecentProblems();
  return state;
}

}  // namespace game::sim
