/*
 * Runs the hand and the caption laid over a level's HUD. Bind finds the scene parts, Begin resets
 * the state for a level, and Update then does the work of a frame: it refreshes the suggested
 * move, opens or dismisses a topic caption, falls back to the hint's line, places the caption and
 * finally draws the hand. Topics and hint lines share one caption object, and a topic in m_Active
 * takes precedence over m_HintLineKey. A topic is saved as seen only if it has really been on
 * screen.
 */
#include "game/ui/Guidance.h"

#include <algorithm>
#include <cmath>

#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/Constant.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/settings/Settings.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

constexpr int kPrimaryButton = 0;
/// Seconds of one showing of the move: appear on the seat, carry it, rest, fade.
constexpr float kAppearSeconds = 0.35f;
constexpr float kCarrySeconds = 1.1f;
constexpr float kRestSeconds = 0.4f;
constexpr float kFadeSeconds = 0.35f;
// The four phases add up to 2.2 seconds, after which the showing starts over.
constexpr float kHandCycle = kAppearSeconds + kCarrySeconds + kRestSeconds + kFadeSeconds;
/// The pointing hand's bob over a button: height in screen pixels per screen height, and
/// its period.
constexpr float kBobShare = 0.012f;
constexpr float kBobSeconds = 0.8f;
/// Room kept between a caption and what it sits next to, per screen height.
constexpr float kGapShare = 0.012f;

platform::RectTransform* RectOf(platform::GameObject* object) {
  return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

// Only the vertical extent matters to the layout, because captions are always centred across the
// screen. Screen y grows upwards, so low is the bottom edge.
ScreenSpan SpanOf(const platform::RectTransform& rect) {
  const platform::CanvasRect bounds = rect.ScreenBounds();
  return {bounds.y, bounds.y + bounds.height};
}

// Scans the loaded entities and returns the first of type T, or null; Update calls it only while
// the level is in play.
template <typename T>
T* FindShown() {
  for (platform::EntityLogic* logic : GameEntry::Entity().GetAllLoadedEntities())
    if (auto* found = dynamic_cast<T*>(logic)) return found;
  return nullptr;
}

// Eases in and out: the ends stay at 0 and 1, and 0.25 becomes 0.0625 * 2.5, about 0.16.
float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Must run before the first Update. Without a "Guide" object m_Root stays null, and Update then
// does nothing; any other part may be missing, and its users test for null.
void Guidance::Bind(const Finder& find) {
  m_Root = find("Guide");
  m_RootRect = RectOf(m_Root);
  if (!m_Root) return;
  platform::Transform& root = m_Root->GetTransform();
  const auto part = [&](const char* path) -> platform::GameObject* {
    platform::Transform* found = root.Find(path);
    if (!found) platform::Log::Error("UI: the HUD's guide has no '{0}'; it is not shown.", path);
    return found ? &found->GetGameObject() : nullptr;
  };
  m_HandObject = part("Hand");
  m_HandRect = RectOf(m_HandObject);
  m_HandImage = m_HandObject ? m_HandObject->GetComponent<platform::UiImage>() : nullptr;
  m_CaptionObject = part("Caption");
  m_CaptionRect = RectOf(m_CaptionObject);
  if (platform::GameObject* text = part("Caption/txtCaption"))
    m_CaptionText = text->GetComponent<platform::UiText>();
  m_TopBar = RectOf(find("TopBar"));
  m_BottomBar = RectOf(find("BoosterBar"));
  m_BtnFreeze = RectOf(find("btnFreeze"));
  m_BtnJump = RectOf(find("btnJump"));
  m_BtnExtra = RectOf(find("btnExtra"));
}

// Forgets everything kept from the level before, so that a HUD opened again offers its topic
// afresh. The level number is read once here and holds until the next Begin.
void Guidance::Begin(std::shared_ptr<ProcedureGame> procedure) {
  m_Procedure = std::move(procedure);
  m_Level = GameEntry::Setting().GetInt(Constant::Setting::CurrentLevelNum, 1);
  // Cached so that HasWork need not look up the setting on each frame of a jump.
  m_JumpArmedSeen = WasSeen(GuideTopic::JumpArmed);
  m_Active.reset();
  m_ActiveShown = false;
  m_LevelTopicOffered = false;
  m_Hint.Begin(m_Level);
  m_ShownMove.reset();
  m_MoveCells.clear();
  m_HintLineKey = {};
  m_HintLineShown = false;
  m_HandClock = 0.0f;
  HideAll();
}

bool Guidance::WasSeen(GuideTopic topic) {
  return GameEntry::Setting().GetInt(GuideTopicOf(topic).settingKey, 0) == 1;
}

// Hides the objects but keeps m_Active, so a topic caption interrupted by a dialog comes back when
// PlaceActiveCaption next runs.
void Guidance::HideAll() {
  if (m_HandObject) m_HandObject->SetActive(false);
  if (m_CaptionObject) m_CaptionObject->SetActive(false);
  m_HandTarget = HandTarget::None;
}

// Sets the text and claims the caption but does not make it visible; that is left to
// PlaceActiveCaption, which knows whether there is room. If the text is missing, no topic becomes
// active.
void Guidance::Show(GuideTopic topic) {
  if (!m_CaptionObject || !m_CaptionText) return;
  const GuideTopicInfo& info = GuideTopicOf(topic);
  const std::string text = GameEntry::Localization().GetRawString(info.textKey);
  if (text.empty()) {
    platform::Log::Warning("UI: the dictionary has no text '{0}'; that caption is not shown.",
                           info.textKey);
    return;
  }
  m_CaptionText->SetText(text);
  m_Active = topic;
  m_ActiveShown = false;
}

void Guidance::Dismiss() {
  if (!m_Active) return;
  // A topic that never found room is dropped without being saved, so it can be offered again
  // later.
  if (m_ActiveShown) {
    auto& settings = GameEntry::Setting();
    settings.SetInt(GuideTopicOf(*m_Active).settingKey, 1);
    settings.Save();
    if (m_Active == GuideTopic::JumpArmed) m_JumpArmedSeen = true;
  }
  m_Active.reset();
  m_ActiveShown = false;
  if (m_CaptionObject) m_CaptionObject->SetActive(false);
}

// Relies on Update having checked m_Procedure. The level's topic counts as work only until it has
// been offered, seen or not.
bool Guidance::HasWork() const {
  if (m_Active || m_Level == kGuideHandLevel || AutoHint::IsOn()) return true;
  if (!m_LevelTopicOffered && LevelGuideTopic(m_Level)) return true;
  return m_Procedure->IsJumping() && !m_JumpArmedSeen;
}

void Guidance::Update(float realElapseSeconds) {
  if (!m_Procedure || !m_Root) return;
  // Most levels teach nothing: they cost one test a frame.
  if (!HasWork()) {
    // HideAll resets the target to None, so this runs once and not on every idle frame.
    if (m_HandTarget != HandTarget::None) HideAll();
    return;
  }
  SeatPanel* panel = m_Procedure->IsInPlay() ? FindShown<SeatPanel>() : nullptr;
  CustomerCtrl* ctrl = panel ? FindShown<CustomerCtrl>() : nullptr;
  if (!panel || !panel->Grid() || !ctrl || !panel->GetSeatPanelData()) {
    m_Hint.Stop();
    HideAll();
    return;
  }
  // The armed jump's caption stays until the jump is made; the others go at a tap, which
  // still reaches what lies under them.
  const bool pressed = GameEntry::Engine().GetInput().GetMouseButtonDown(kPrimaryButton);
  // Goes first because the caption and the hand below both read the move and the cells it
  // refreshes.
  RefreshMove(*panel, *ctrl, pressed, realElapseSeconds);

  // A caption that found no place on screen has not been seen: a tap leaves it waiting.
  if (m_Active == GuideTopic::JumpArmed) {
    if (!m_Procedure->IsJumping()) Dismiss();
  } else if (m_Active && pressed && m_ActiveShown) {
    Dismiss();
  }
  // Dismiss may have emptied m_Active just above. An armed jump goes before the level's topic, and
  // the topic waits for a frame without a press, so the tap that closed one caption does not open
  // another.
  if (!m_Active) {
    if (m_Procedure->IsJumping() && !m_JumpArmedSeen) {
      Show(GuideTopic::JumpArmed);
    } else if (!m_LevelTopicOffered && !pressed) {
      // Set even when the topic was already seen or there is none: one offer per Begin is enough,
      // and it lets HasWork go quiet.
      m_LevelTopicOffered = true;
      const std::optional<GuideTopic> topic = LevelGuideTopic(m_Level);
      if (topic && !WasSeen(*topic)) Show(*topic);
    }
  }
  // The order matters: the text is set before the caption is measured and placed, and DrawHand
  // points at a button only if the caption ended up active.
  ShowHintLine();
  PlaceActiveCaption(*panel);
  DrawHand(*panel, realElapseSeconds);
}

void Guidance::ShowHintLine() {
  // An active topic silences the hint's line by making its key empty; once the topic goes, the key
  // differs again and the text is written anew.
  const std::string_view key =
      !m_Active && m_Hint.Showing() ? m_Hint.LineKey() : std::string_view{};
  if (key == m_HintLineKey) return;
  m_HintLineKey = key;
  m_HintLineShown = false;
  if (key.empty()) {
    // With a topic active the shared caption object belongs to it and must not be hidden here.
    if (!m_Active && m_CaptionObject) m_CaptionObject->SetActive(false);
    return;
  }
  const std::string text = GameEntry::Localization().GetRawString(key);
  if (text.empty() || !m_CaptionText) {
    platform::Log::Warning("UI: the dictionary has no text '{0}'; the hint says nothing.", key);
    m_HintLineKey = {};
    return;
  }
  m_CaptionText->SetText(text);
}

void Guidance::RefreshMove(SeatPanel& panel, CustomerCtrl& ctrl, bool pressed,
                           float realElapseSeconds) {
  // The first level's hand shows the hint's move all along; elsewhere someone looks only
  // when the automatic hint is on, and only once the player has paused.
  const bool handAllAlong = m_Level == kGuideHandLevel;
  m_Hint.Update(panel, ctrl, *m_Procedure, pressed, realElapseSeconds,
                handAllAlong || AutoHint::IsOn(), handAllAlong);
  const std::optional<GuideMove>& move = m_Hint.Move();
  std::optional<std::pair<int, int>> shown;
  if (move) shown = std::pair{move->fromSeatNumber, move->toSeatNumber};
  // The same move keeps its cells and its hand clock, otherwise the animation would restart on
  // every frame. Without a move, the return also requires that no old cells are left.
  if (shown == m_ShownMove && (move || m_MoveCells.empty())) return;
  m_ShownMove = shown;
  m_MoveCells =
      move ? GuideMoveCells(*panel.Grid(), panel.BoardSeats(), *move) : std::vector<GridCell>{};
  // A new move is shown from the start of the cycle, not from the middle of the last one's.
  m_HandClock = 0.0f;
}

platform::Vec3 Guidance::SeatSpot(SeatPanel& panel, int seatNumber, bool isDouble) const {
  platform::Vec3 world = panel.GetSeatAreaPosByIndex(seatNumber);
  // A double seat is addressed by the higher of its two slot numbers, so its middle lies halfway
  // to the slot before.
  if (isDouble) world = (world + panel.GetSeatAreaPosByIndex(seatNumber - 1)) * 0.5f;
  auto& engine = GameEntry::Engine();
  const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
  return camera ? camera->WorldToScreenPoint(world, engine.GetScreen()) : platform::Vec3(0.0f);
}

// Slots 0 and Col() begin the first two rows, so their distance on screen is one row's height. A
// single row has no second one to measure, and its span shrinks to the cell centres.
ScreenSpan Guidance::CellsSpan(SeatPanel& panel, const std::vector<GridCell>& cells) const {
  const SeatGrid& grid = *panel.Grid();
  // Half a row's height on the screen around each cell's centre.
  const float rowStep =
      grid.Row() > 1 ? std::abs(SeatSpot(panel, grid.Col(), false).y - SeatSpot(panel, 0, false).y)
                     : 0.0f;
  // Starts inside out so that the first cell sets both ends. An empty list would leave it so; the
  // callers pass either two corners or a list they have found not empty.
  ScreenSpan span{1e30f, -1e30f};
  for (const GridCell& cell : cells) {
    const float y = SeatSpot(panel, grid.GetSeatNumberByXY(cell.x, cell.y), false).y;
    span.low = std::min(span.low, y - rowStep * 0.5f);
    span.high = std::max(span.high, y + rowStep * 0.5f);
  }
  return span;
}

// Null means there is no button to point at: either nothing is being said, or what is said
// concerns the board.
platform::RectTransform* Guidance::AnchorButton() const {
  if (!m_Active && m_HintLineKey.empty()) return nullptr;
  switch (m_Active ? GuideTopicOf(*m_Active).anchor : m_Hint.LineAnchor()) {
    case GuideAnchor::BtnFreeze:
      return m_BtnFreeze;
    case GuideAnchor::BtnJump:
      return m_BtnJump;
    case GuideAnchor::BtnExtra:
      return m_BtnExtra;
    case GuideAnchor::Board:
      break;
  }
  return nullptr;
}

void Guidance::PlaceActiveCaption(SeatPanel& panel) {
  if ((!m_Active && m_HintLineKey.empty()) || !m_CaptionObject || !m_CaptionRect || !m_RootRect)
    return;
  const platform::Screen& screen = GameEntry::Engine().GetScreen();
  const float height = static_cast<float>(screen.Height());
  const SeatGrid& grid = *panel.Grid();

  CaptionLayout layout;
  layout.height = SpanOf(*m_CaptionRect).high - SpanOf(*m_CaptionRect).low;
  layout.gap = height * kGapShare;
  // The free band runs from the top of the booster bar to the bottom of the top bar; a missing bar
  // gives way to the screen's edge.
  layout.free = {m_BottomBar ? SpanOf(*m_BottomBar).high : 0.0f,
                 m_TopBar ? SpanOf(*m_TopBar).low : height};
  // Two opposite corner cells are enough to span all the rows.
  layout.board = CellsSpan(panel, {{0, 0}, {grid.Col() - 1, grid.Row() - 1}});
  // Without a move to show, every cell of the bus is kept clear: whatever the player does
  // next, the caption then hides none of it.
  layout.move = m_MoveCells.empty() ? layout.board : CellsSpan(panel, m_MoveCells);
  if (const platform::RectTransform* button = AnchorButton()) layout.button = SpanOf(*button);

  const std::optional<ScreenSpan> place = PlaceCaption(layout, {0.0f, height});
  // No room this frame only hides the caption. It stays active and is tried again on the next
  // frame.
  if (!place) {
    m_CaptionObject->SetActive(false);
    return;
  }
  const platform::Vec2 centre(static_cast<float>(screen.Width()) * 0.5f,
                              (place->low + place->high) * 0.5f);
  // Only the height is taken from the converted point; x stays 0.
  if (const auto local = m_RootRect->ScreenToLocalPoint(centre))
    m_CaptionRect->SetAnchoredPosition({0.0f, local->y});
  m_CaptionObject->SetActive(true);
  if (m_Active)
    m_ActiveShown = true;
  else
    m_HintLineShown = true;
}

// Walks the drag path by length, so the hand keeps an even pace over long and short legs. With
// points at 0, 100 and 300 pixels and a share of 0.5, 150 are to be covered: the first leg uses
// 100, and the remaining 50 are a quarter of the second. The hint must have a move, which DrawHand
// checks.
platform::Vec3 Guidance::AlongDrag(SeatPanel& panel, bool isDouble, float share) const {
  std::vector<platform::Vec3> points;
  const GuideMove& move = *m_Hint.Move();
  for (const int slot : move.dragPath) points.push_back(SeatSpot(panel, slot, isDouble));
  // A move without a path puts the hand on the target seat for the whole cycle.
  if (points.empty()) return SeatSpot(panel, move.toSeatNumber, isDouble);
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  float left = share * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float length = glm::distance(points[i - 1], points[i]);
    // Two path points on the same spot make a leg of length 0, which must be skipped to avoid
    // dividing by it.
    if (left <= length && length > 0.0f)
      return points[i - 1] + (points[i] - points[i - 1]) * (left / length);
    left -= length;
  }
  // Reached when the path has a single point or when rounding leaves a little over after the last
  // leg.
  return points.back();
}

void Guidance::PutHand(platform::Vec2 screenPoint, float alpha) {
  if (!m_HandRect || !m_RootRect) return;
  if (const auto local = m_RootRect->ScreenToLocalPoint(screenPoint))
    m_HandRect->SetAnchoredPosition(*local);
  if (m_HandImage) {
    platform::Vec4 colour = m_HandImage->Color();
    colour.w = alpha;
    m_HandImage->SetColor(colour);
  }
}

// A button named by a visible caption comes first, then the suggested move, and that only while no
// seat is current. The target is decided anew each frame, so when neither applies the hand
// disappears.
void Guidance::DrawHand(SeatPanel& panel, float realElapseSeconds) {
  m_HandTarget = HandTarget::None;
  if (!m_HandObject) return;
  m_HandClock += realElapseSeconds;
  const float screenHeight = static_cast<float>(GameEntry::Engine().GetScreen().Height());

  if (const platform::RectTransform* button = AnchorButton();
      button && m_CaptionObject && m_CaptionObject->ActiveSelf()) {
    // Points down at the top of the button, bobbing.
    const platform::CanvasRect bounds = button->ScreenBounds();
    // On a screen 1000 pixels high the hand swings 12 pixels up and down around its point, once
    // every 0.8 seconds.
    const float bob = std::sin(m_HandClock / kBobSeconds * 6.2831853f) * kBobShare * screenHeight;
    PutHand({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.8f + bob}, 1.0f);
    m_HandTarget = HandTarget::Button;
  } else if (const std::optional<GuideMove>& move = m_Hint.Move();
             move &&
             (m_Level == kGuideHandLevel ||
              (m_Hint.Showing() && m_Hint.Says() == AutoHint::Say::Move)) &&
             m_Procedure->IsPlay() && !m_Procedure->CurrentSeat()) {
    // A seat index beyond the board's list is treated as a single seat, not read.
    const bool isDouble =
        move->seatIndex < panel.BoardSeats().size() && panel.BoardSeats()[move->seatIndex].isDouble;
    // At a clock of 3.0 seconds t is 0.8, which is 0.45 into the 1.1 seconds of carrying; the
    // easing turns that share of 0.41 into about 0.37 of the path. Resting lasts until 1.85, and
    // the fade then takes alpha to 0 at 2.2.
    const float t = std::fmod(m_HandClock, kHandCycle);
    float alpha = 1.0f;
    float carry = 0.0f;
    if (t < kAppearSeconds) {
      alpha = t / kAppearSeconds;
    } else if (t < kAppearSeconds + kCarrySeconds) {
      carry = SmoothStep((t - kAppearSeconds) / kCarrySeconds);
    } else {
      carry = 1.0f;
      const float fadeFrom = kAppearSeconds + kCarrySeconds + kRestSeconds;
      if (t > fadeFrom) alpha = 1.0f - (t - fadeFrom) / kFadeSeconds;
    }
    const platform::Vec3 at = AlongDrag(panel, isDouble, carry);
    PutHand({at.x, at.y}, std::clamp(alpha, 0.0f, 1.0f));
    m_HandTarget = HandTarget::Move;
  }
  m_HandObject->SetActive(m_HandTarget != HandTarget::None);
}

}  // namespace game
