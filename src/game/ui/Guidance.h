#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/board/GuideMove.h"
#include "game/ui/AutoHint.h"
#include "game/ui/GuidanceTopics.h"
#include "game/ui/GuidePlacement.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class RectTransform;
class UiImage;
class UiText;
}  // namespace platform

namespace game {

class CustomerCtrl;
class ProcedureGame;
class SeatPanel;

/// The teaching layer of the HUD: the hand that shows a move on the first level and, on
/// every level, the automatic hint after a while without a touch (the solver's move, or a
/// line when no win is left), and the one-time captions of the rules and boosters the early levels
/// bring. Captions never take touches and never touch the clock; each is remembered in the settings
/// once seen and goes at the next tap (the armed jump's once the jump is made).
class Guidance {
 public:
  /// What the hand points at.
  enum class HandTarget { None, Move, Button };

  /// Looks an object of the HUD up by name (null when it has none).
  using Finder = std::function<platform::GameObject*(std::string_view name)>;
  /// Finds the HUD parts it draws on: "Guide", "Guide/Hand", "Guide/Caption" with its
  /// "txtCaption", and the bars and booster buttons it keeps clear of or points at.
  void Bind(const Finder& find);
  /// A new level attempt (the HUD opened): nothing shown yet.
  void Begin(std::shared_ptr<ProcedureGame> procedure);
  /// Once a frame while the HUD is open.
  void Update(float realElapseSeconds);

  std::optional<GuideTopic> ActiveCaption() const { return m_Active; }
  HandTarget Hand() const { return m_HandTarget; }
  const std::optional<GuideMove>& Move() const { return m_Hint.Move(); }
  const AutoHint& Hint() const { return m_Hint; }
  /// The hint's line shows in the caption's place (no topic caption is up).
  bool HintLineShown() const { return m_HintLineShown; }
  /// The caption's rectangle (null when the HUD asset has none).
  const platform::RectTransform* CaptionRect() const { return m_CaptionRect; }

  /// True once the caption of the topic was seen (a missing or unreadable value: not yet).
  static bool WasSeen(GuideTopic topic);

 private:
  /// False on the frames where nothing can show or change (most levels, most of the time).
  bool HasWork() const;
  void Show(GuideTopic topic);
  void Dismiss();
  void HideAll();
  void RefreshMove(SeatPanel& panel, CustomerCtrl& ctrl, bool pressed, float realElapseSeconds);
  /// The hint's line in the caption's place while the automatic hint shows one.
  void ShowHintLine();
  /// Screen pixels of a seat's spot: its cell, or the middle of a double seat's two cells.
  platform::Vec3 SeatSpot(SeatPanel& panel, int seatNumber, bool isDouble) const;
  ScreenSpan CellsSpan(SeatPanel& panel, const std::vector<GridCell>& cells) const;
  void PlaceActiveCaption(SeatPanel& panel);
  void DrawHand(SeatPanel& panel, float realElapseSeconds);
  /// The screen point a share (0 … 1) of the way along the move's drag.
  platform::Vec3 AlongDrag(SeatPanel& panel, bool isDouble, float share) const;
  /// Puts the hand's fingertip on a screen point, at an alpha.
  void PutHand(platform::Vec2 screenPoint, float alpha);
  platform::RectTransform* AnchorButton() const;

  platform::GameObject* m_Root = nullptr;
  platform::RectTransform* m_RootRect = nullptr;
  platform::GameObject* m_HandObject = nullptr;
  platform::RectTransform* m_HandRect = nullptr;
  platform::UiImage* m_HandImage = nullptr;
  platform::GameObject* m_CaptionObject = nullptr;
  platform::RectTransform* m_CaptionRect = nullptr;
  platform::UiText* m_CaptionText = nullptr;
  platform::RectTransform* m_TopBar = nullptr;
  platform::RectTransform* m_BottomBar = nullptr;
  platform::RectTransform* m_BtnFreeze = nullptr;
  platform::RectTransform* m_BtnJump = nullptr;
  platform::RectTransform* m_BtnExtra = nullptr;

  std::shared_ptr<ProcedureGame> m_Procedure;
  int m_Level = 0;  // the level of this attempt
  std::optional<GuideTopic> m_Active;
  bool m_ActiveShown = false;  // the active caption has been on screen
  bool m_LevelTopicOffered = false;
  AutoHint m_Hint;
  std::optional<std::pair<int, int>> m_ShownMove;  // the hint's move the cells were found for
  std::vector<GridCell> m_MoveCells;
  std::string_view m_HintLineKey;  // the hint's line in the caption, if any
  bool m_HintLineShown = false;
  bool m_JumpArmedSeen = false;
  HandTarget m_HandTarget = HandTarget::None;
  float m_HandClock = 0.0f;
};

}  // namespace game
