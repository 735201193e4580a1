/*
 * Turns what a script names into places on the screen: a handler or a form path into a click
 * point, and a seat number with area numbers into the world positions of a drag. Clicks go from
 * FindClickTarget through ByHandler or ByPath to Aim, which checks that the element would really
 * receive the pointer. Drags go through PlanDrag, whose goals the caller projects with
 * WorldToScreen frame by frame. Nothing here presses or moves the pointer, and a request that
 * cannot be met ends in CommandError.
 */
#include "app/sim/SimPointer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/HeadlessSession.h"
#include "app/sim/SimState.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/CommonButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/RectTransform.h"
#include "platform/framework/form/UIForm.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace game::sim {

namespace {

[[noreturn]] void FailCommand(const std::string& message) { throw CommandError(message); }

/// "MainForm/Content/btnStart": the element's path from the form's root.
std::string PathInForm(const std::string& formName, const platform::GameObject& root,
                       const platform::GameObject& element) {
  std::vector<const platform::GameObject*> chain;
  // Stops below the root, because the form's name stands in for it. The chain runs from the
  // element upwards, so it is read backwards when the path is built.
  for (const platform::GameObject* at = &element; at && at != &root; at = at->Parent())
    chain.push_back(at);
  std::string path = formName;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->Name();
  return path;
}

// Searches depth first and includes inactive objects. The starting object itself is not compared,
// and the search goes on below a match, so nested objects of the same name are all found.
void CollectNamed(const platform::GameObject& object, std::string_view name,
                  std::vector<const platform::GameObject*>& out) {
  for (const auto& child : object.Children()) {
    if (child->Name() == name) out.push_back(child.get());
    CollectNamed(*child, name, out);
  }
}

// The object counts as within itself; a null object gives false.
bool IsWithin(const platform::GameObject* object, const platform::GameObject& ancestor) {
  for (; object; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

// Messages give the point in the script's own pixels, so it can be compared with the coordinates a
// script line uses.
std::string ScriptPoint(HeadlessSession& session, platform::Vec2 screen) {
  const platform::Screen& s = session.App().Framework().GetEngine().GetScreen();
  const platform::Vec2 p = ScreenToScript(screen, s.Width(), s.Height());
  return fmt::format("({0:.0f}, {1:.0f})", p.x, p.y);
}

/// The centre of the element, checked to be the topmost thing that takes the pointer there.
ClickTarget Aim(HeadlessSession& session, const platform::GameObject& element,
                std::string description) {
  if (!element.ActiveInHierarchy()) FailCommand(fmt::format("'{0}' is not active", description));
  const auto* rect = element.GetComponent<platform::RectTransform>();
  if (!rect) FailCommand(fmt::format("'{0}' has no rectangle to click", description));
  // The description is moved into the target here, so the messages below must read
  // target.description.
  ClickTarget target{rect->ScreenCenter(), std::move(description)};

  platform::World& world = session.App().Framework().GetEngine().GetWorld();
  const std::vector<platform::UiRaycastHit> hits =
      platform::RaycastGraphics(platform::CollectCanvasGraphics(world), target.screen);
  if (hits.empty())
    FailCommand(fmt::format("'{0}' at {1} takes no touches (nothing there answers the pointer)",
                            target.description, ScriptPoint(session, target.screen)));
  // A hit on a child, such as a label lying on its button, still counts as the element. Only the
  // front hit matters: an element further down the list would not get the touch.
  if (!IsWithin(hits.front().object, element))
    FailCommand(fmt::format("'{0}' at {1} is covered by '{2}'", target.description,
                            ScriptPoint(session, target.screen),
                            hits.front().object ? hits.front().object->Name() : "?"));
  return target;
}

bool Names(const std::vector<std::string>& names, const std::string& handler) {
  return std::find(names.begin(), names.end(), handler) != names.end();
}

/// The objects under root (inactive ones too, in hierarchy order) whose Button or
/// CommonButton runs that handler on a click.
void CollectBound(const platform::GameObject& root, const std::string& handler,
                  std::vector<const platform::GameObject*>& out) {
  const auto* button = root.GetComponent<platform::Button>();
  const auto* common = root.GetComponent<CommonButton>();
  if ((button && Names(button->HandlerNames(), handler)) ||
      (common && Names(common->OnClickNames(), handler)))
    out.push_back(&root);
  // An object is added before its children, which gives the hierarchy order that ByHandler relies
  // on when it takes the first active match.
  for (const auto& child : root.Children()) CollectBound(*child, handler, out);
}

ClickTarget ByHandler(HeadlessSession& session, const std::string& handler) {
  std::vector<OpenForm> forms = OpenFormsBottomToTop(session);
  std::string seen;
  // Walks from the topmost form down, so a popup's button wins over one with the same handler
  // beneath it.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    platform::GameObject& root = it->form->Handle();
    std::vector<const platform::GameObject*> bound;
    CollectBound(root, handler, bound);
    // The first active match decides: if it is covered, Aim throws and no further match is tried.
    for (const platform::GameObject* object : bound)
      if (object->ActiveInHierarchy())
        return Aim(session, *object, PathInForm(it->name, root, *object));
    // A form with only inactive matches ends the search here, so a click cannot slip through to a
    // lower form.
    if (!bound.empty())
      FailCommand(fmt::format("the button '{0}' bound to {1} is not active",
                              PathInForm(it->name, root, *bound.front()), handler));
    seen += fmt::format("{0}{1}", seen.empty() ? "" : ", ", it->name);
  }
  FailCommand(fmt::format("no open form has a button bound to {0} (open forms: {1})", handler,
                          seen.empty() ? "none" : seen));
}

ClickTarget ByPath(HeadlessSession& session, const std::string& path) {
  // Only the first slash splits: "MainForm/Content/btnStart" gives the form "MainForm" and the
  // rest "Content/btnStart".
  const std::size_t slash = path.find('/');
  const std::string formName = path.substr(0, slash);
  const std::string rest = path.substr(slash + 1);
  std::vector<OpenForm> forms = OpenFormsBottomToTop(session);
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    // The topmost form of that name settles the result, since each way on from here returns or
    // throws.
    if (it->name != formName) continue;
    platform::GameObject& root = it->form->Handle();
    // The exact path from the root is tried first, so a direct child wins over deeper elements
    // that share its name.
    if (platform::Transform* found = root.GetTransform().Find(rest))
      return Aim(session, found->GetGameObject(), path);
    if (rest.find('/') == std::string::npos) {
      // A bare name finds the one element of that name anywhere in the form.
      std::vector<const platform::GameObject*> named;
      CollectNamed(root, rest, named);
      if (named.size() == 1)
        return Aim(session, *named.front(), PathInForm(formName, root, *named.front()));
      if (named.size() > 1)
        FailCommand(fmt::format("'{0}' is ambiguous: {1} and {2}", path,
                                PathInForm(formName, root, *named[0]),
                                PathInForm(formName, root, *named[1])));
    }
    std::string children;
    for (const auto& child : root.Children())
      children += fmt::format("{0}{1}", children.empty() ? "" : ", ", child->Name());
    FailCommand(fmt::format("'{0}' matches no element of the open {1} (its children: {2})", path,
                            formName, children.empty() ? "none" : children));
  }
  FailCommand(fmt::format("'{0}': {1} is not open", path, formName));
}

// Areas count from 0, so with 40 areas 39 is the last and 40 is refused.
void CheckArea(const SeatPanel& panel, int area) {
  if (area >= panel.SeatAreaCount())
    FailCommand(fmt::format("the bus has no seat area {0} (areas 0 to {1})", area,
                            panel.SeatAreaCount() - 1));
}

}  // namespace

// Scales both axes and flips y, since script pixels count from the top. On a screen 1000 high, a y
// at a quarter of the reference height becomes 750.
platform::Vec2 ScriptToScreen(float x, float y, int screenWidth, int screenHeight) {
  return {x * static_cast<float>(screenWidth) / kReferenceWidth,
          (kReferenceHeight - y) * static_cast<float>(screenHeight) / kReferenceHeight};
}

platform::Vec2 ScreenToScript(platform::Vec2 screen, int screenWidth, int screenHeight) {
  // The size is raised to at least 1, so a screen of width or height 0 does not cause a division
  // by zero.
  return {screen.x * kReferenceWidth / static_cast<float>(std::max(screenWidth, 1)),
          kReferenceHeight -
              screen.y * kReferenceHeight / static_cast<float>(std::max(screenHeight, 1))};
}

platform::Vec2 WorldToScreen(HeadlessSession& session, platform::Vec3 world) {
  platform::Engine& engine = session.App().Framework().GetEngine();
  const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
  if (!camera) FailCommand("the scene has no main camera to aim with");
  const platform::Vec3 point = camera->WorldToScreenPoint(world, engine.GetScreen());
  // Only x and y are kept; the depth has no use for a pointer.
  return {point.x, point.y};
}

ClickTarget FindClickTarget(HeadlessSession& session, const ClickCommand& click) {
  return click.IsPath() ? ByPath(session, click.target) : ByHandler(session, click.target);
}

DragGesture PlanDrag(HeadlessSession& session, const DragCommand& drag) {
  const bool inLevel = session.App().Framework().Procedure().IsCurrent<ProcedureGame>();
  // The panel is looked up only while ProcedureGame is current. The runner does not wait for a
  // level in any other procedure, so such a drag gets its message here.
  SeatPanel* panel = inLevel ? FindSeatPanel(session) : nullptr;
  if (!panel || !panel->GetSeatPanelData())
    FailCommand("no level is shown, so there is no seat to drag");
  for (const int area : drag.via) CheckArea(*panel, area);
  CheckArea(*panel, drag.areaIndex);

  const Seat* seat = nullptr;
  // Seat numbers can repeat between panels, so the candidate must also belong to the panel found
  // above. The seat's data is tested for null before its number is read.
  for (platform::EntityLogic* logic : session.App().Framework().Entity().GetAllLoadedEntities()) {
    const auto* candidate = dynamic_cast<const Seat*>(logic);
    if (candidate && candidate->GetSeatData() &&
        candidate->GetSeatData()->SeatNumber() == drag.seatNumber &&
        candidate->GetSeatPanel() == panel)
      seat = candidate;
  }
  if (!seat) {
    // Lists the numbers that are taken, so the message shows what the script could have asked for.
    std::string numbers;
    for (const auto& data : panel->SeatDataList())
      numbers += fmt::format("{0}{1}", numbers.empty() ? "" : ", ", data->SeatNumber());
    FailCommand(fmt::format("no seat stands on seat number {0} (seats stand on: {1})",
                            drag.seatNumber, numbers.empty() ? "none" : numbers));
  }

  // The seat keeps its offset from its own area: it should arrive where the area it passes
  // through or drops on would put it.
  const platform::Vec3 start = seat->CachedTransform().Position();
  // Example along one axis: a seat at 2.1 whose area is at 2.0, sent to an area at 5.0, gets the
  // goal 2.1 + 5.0 - 2.0 = 5.1.
  const platform::Vec3 ownArea = panel->GetSeatAreaPosByIndex(seat->GetSeatData()->SeatNumber());
  DragGesture gesture;
  gesture.seatId = seat->Id();
  // The record is shared, not copied, so after the drop the runner can read from it which seat
  // number the seat ended on.
  gesture.seat = seat->GetSeatData();
  for (const int area : drag.via)
    gesture.goals.push_back(start + panel->GetSeatAreaPosByIndex(area) - ownArea);
  // The drop area must come last: a drag expected to be refused heads straight for goals.back()
  // and skips the rest.
  gesture.goals.push_back(start + panel->GetSeatAreaPosByIndex(drag.areaIndex) - ownArea);
  return gesture;
}

}  // namespace game::sim
