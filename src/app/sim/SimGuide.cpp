/*
 * Reads the open HUD's guide and hint and reports them as JSON for the state line, with two
 * smaller queries for scripts that wait for the hint or follow the guide's move. Each entry point
 * looks the HUD up afresh through FindGameForm, so no pointer is kept from one frame to the next.
 * Without a HUD, HintJson gives a plain null, whereas GuideJson still gives its object, with the
 * HUD's fields null and the seen topics filled in. The caption check projects seat areas to the
 * screen through WorldToScreen, which throws CommandError when there is no main camera.
 */
#include "app/sim/SimGuide.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/sim/SimPointer.h"
#include "app/sim/SimState.h"
#include "game/actors/SeatPanel.h"
#include "game/ui/GameForm.h"
#include "platform/canvas/RectTransform.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/localization/Localization.h"
#include "platform/scene/GameObject.h"

namespace game::sim {
namespace {

using Json = nlohmann::ordered_json;

// Asks each open form's logic for its type, from the bottom up, and takes the first GameForm; null
// means that no HUD is open.
const GameForm* FindGameForm(HeadlessSession& session) {
  for (const OpenForm& form : OpenFormsBottomToTop(session))
    if (const auto* hud = dynamic_cast<const GameForm*>(&form.form->Logic())) return hud;
  return nullptr;
}

/// The screen rectangle of one cell: its seat area's point, half the distance to the
/// neighbouring areas either way.
platform::CanvasRect CellRect(HeadlessSession& session, SeatPanel& panel, GridCell cell) {
  const SeatGrid& grid = *panel.Grid();
  const auto at = [&](int x, int y) {
    return WorldToScreen(session, panel.GetSeatAreaPosByIndex(grid.GetSeatNumberByXY(x, y)));
  };
  const platform::Vec2 centre = at(cell.x, cell.y);
  // Column 0 has no neighbour to its left, so it measures towards column 1; row 0 does the same
  // below.
  const platform::Vec2 across = at(cell.x == 0 ? 1 : cell.x - 1, cell.y);
  const platform::Vec2 down = at(cell.x, cell.y == 0 ? 1 : cell.y - 1);
  // The distance may have either sign, depending on which neighbour was used. With a centre at 100
  // and a neighbour at 60, w is 40 and the cell spans 80 to 120.
  const float w = std::abs(across.x - centre.x);
  const float h = std::abs(down.y - centre.y);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 are clear of each other.
bool Overlap(const platform::CanvasRect& a, const platform::CanvasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

nlohmann::ordered_json HintJson(HeadlessSession& session) {
  const GameForm* hud = FindGameForm(session);
  if (!hud) return nullptr;
  const Guidance& guide = hud->GetGuidance();
  const AutoHint& hint = guide.Hint();
  Json out;
  out["shown"] = hint.Showing();
  out["searching"] = hint.Searching();
  switch (hint.Says()) {
    case AutoHint::Say::Move:
      out["says"] = "move";
      break;
    case AutoHint::Say::NoWin:
      out["says"] = "noWin";
      break;
    case AutoHint::Say::NoTime:
      out["says"] = "noTime";
      break;
    case AutoHint::Say::TooHard:
      out["says"] = "tooHard";
      break;
    case AutoHint::Say::Nothing:
      out["says"] = nullptr;
      break;
  }
  const auto& move = hint.Move();
  const auto& answer = hint.Answer();
  // Both parts are needed, since the seats come from the move and the count from the answer; if
  // either is absent the whole field is null.
  out["move"] = move && answer ? Json{{"seat", move->fromSeatNumber},
                                      {"slot", move->toSeatNumber},
                                      {"moves", answer->moves}}
                               : Json(nullptr);
  const GuideAnchor anchor = hint.LineAnchor();
  out["booster"] = anchor == GuideAnchor::BtnJump     ? Json("Jump")
                   : anchor == GuideAnchor::BtnExtra  ? Json("Extra")
                   : anchor == GuideAnchor::BtnFreeze ? Json("Freeze")
                                                      : Json(nullptr);
  // The rectangle is tested for null before its object is asked whether it is active, so the order
  // of these conditions matters.
  const bool lineShown = guide.HintLineShown() && guide.CaptionRect() &&
                         guide.CaptionRect()->GetGameObject().ActiveInHierarchy();
  out["line"] = lineShown
                    ? Json(session.App().Framework().GetLocalization().GetRawString(hint.LineKey()))
                    : Json(nullptr);
  out["idle"] = hint.IdleSeconds();
  return out;
}

bool HintAnswered(HeadlessSession& session) {
  const GameForm* hud = FindGameForm(session);
  // An answer that is present while a search is still running does not count yet.
  return hud && !hud->GetGuidance().Hint().Searching() && hud->GetGuidance().Hint().Answer();
}

std::optional<GuideMove> GuideMoveShown(HeadlessSession& session) {
  const GameForm* hud = FindGameForm(session);
  return hud ? hud->GetGuidance().Move() : std::nullopt;
}

nlohmann::ordered_json GuideJson(HeadlessSession& session) {
  Json out;
  Json seen = Json::array();
  // Does not depend on the HUD, so the list is filled even when no form is open.
  for (const GuideTopicInfo& info : GuideTopics())
    if (Guidance::WasSeen(info.topic)) seen.push_back(std::string(info.name));
  const GameForm* hud = FindGameForm(session);
  SeatPanel* panel = FindSeatPanel(session);
  const Guidance* guide = hud ? &hud->GetGuidance() : nullptr;
  const auto caption = guide ? guide->ActiveCaption() : std::nullopt;
  // A caption can only have come from a guide, so testing it first also protects the guide pointer
  // used after it.
  const bool captionShown =
      caption && guide->CaptionRect() && guide->CaptionRect()->GetGameObject().ActiveInHierarchy();
  out["caption"] = captionShown ? Json(std::string(GuideTopicOf(*caption).name)) : Json(nullptr);
  const Guidance::HandTarget hand = guide ? guide->Hand() : Guidance::HandTarget::None;
  out["hand"] = hand == Guidance::HandTarget::Move     ? Json("move")
                : hand == Guidance::HandTarget::Button ? Json("button")
                                                       : Json(nullptr);
  // A pointer to an optional has two empty states: no guide, or a guide without a move. That is
  // why the next line tests both move and *move.
  const std::optional<GuideMove>* move = guide ? &guide->Move() : nullptr;
  const bool hasMove = move && *move && panel && panel->Grid();
  out["move"] = hasMove ? Json{{"seat", (*move)->fromSeatNumber},
                               {"slot", (*move)->toSeatNumber},
                               {"queue", (*move)->queue}}
                        : Json(nullptr);
  // Without a panel and its grid there are no cells to measure, so captionClear is then null even
  // though a caption shows.
  if (captionShown && panel && panel->Grid()) {
    const SeatGrid& grid = *panel->Grid();
    std::vector<GridCell> cells;
    if (hasMove) {
      cells = GuideMoveCells(grid, panel->BoardSeats(), **move);
    } else {
      for (int y = 0; y < grid.Row(); ++y)
        for (int x = 0; x < grid.Col(); ++x) cells.push_back({x, y});
    }
    const platform::CanvasRect box = guide->CaptionRect()->ScreenBounds();
    bool clear = true;
    // Once one cell overlaps, clear stays false and the remaining cells are no longer projected.
    for (const GridCell& cell : cells)
      clear = clear && !Overlap(box, CellRect(session, *panel, cell));
    out["captionClear"] = clear;
  } else {
    out["captionClear"] = nullptr;
  }
  out["seen"] = std::move(seen);
  return out;
}

}  // namespace game::sim
