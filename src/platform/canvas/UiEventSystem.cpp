/*
 * Turns the engine's polled mouse state into enter, exit, press, click and drag calls on canvas
 * components. Each dispatch sizes the canvases, lays them out if needed, hit-tests a cached draw
 * list, updates hover and then runs every button's press, release and drag steps. The targets
 * chosen at press time stay in that button's state until release, so later steps reach the same
 * objects wherever the pointer goes. Objects are held through references that are resolved again
 * before use, because a handler may destroy them.
 */
#include "platform/canvas/UiEventSystem.h"

#include <algorithm>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiKinds.h"
#include "platform/canvas/UiText.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

/// The first object from `from` upwards with an active, enabled component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* from) {
  // The search climbs from the hit graphic, so a press on a label inside a button reaches the
  // button. The kind test comes first because it is a memoised bit lookup. Starting from null
  // skips the loop and gives null.
  for (GameObject* object = from; object; object = object->Parent())
    for (const auto& component : object->Components())
      if ((ui_kinds::KindsOf(*component) & ui_kinds::KindBit<I>()) &&
          component->IsActiveAndEnabled())
        return object;
  return nullptr;
}

/// Calls `call` on every active, enabled component of the object implementing I. The
/// object is looked up again between calls: a handler may destroy it or add components.
template <typename I, typename F>
bool Execute(const GameObjectRef& target, F&& call) {
  bool any = false;
  // Walks by index and reads the size afresh on each turn, since an iterator would dangle if a
  // handler added or removed components. The result says whether any handler ran; callers fold it
  // into m_Delivered, which decides on the second layout pass.
  for (std::size_t i = 0;; ++i) {
    GameObject* object = target.Get();
    if (!object || i >= object->Components().size()) break;
    Component* component = object->Components()[i].get();
    auto* handler = ui_kinds::As<I>(component);
    if (handler && component->IsActiveAndEnabled()) {
      call(*handler);
      any = true;
    }
  }
  return any;
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : m_Engine(engine) {
  // The callback captures this, so the registration must not outlive the object; the destructor
  // uses the stored id to remove it.
  m_System = m_Engine.AddSystem(FramePhase::UiDispatch, [this](const FrameClock&) { Process(); });
}

UiEventSystem::~UiEventSystem() { m_Engine.RemoveSystem(m_System); }

void UiEventSystem::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<CanvasScaler>();
  registry.Register<GraphicRaycaster>();
  registry.Register<CanvasGroup>();
  registry.Register<RectMask2D>();
  registry.Register<UiImage>();
  registry.Register<UiText>();
  registry.Register<Button>();
  registry.Register<ScrollRect>();
  registry.Register<VerticalLayoutGroup>();
  registry.Register<ContentSizeFitter>();
}

void UiEventSystem::ApplyScreenSize() const {
  const World& world = m_Engine.GetWorld();
  // The list holds raw Canvas pointers, so it is trusted only while the world's structure version
  // is unchanged. The separate flag forces the first search even if that version equals the
  // initial 0.
  if (!m_HasRootCanvases || m_RootCanvasesVersion != world.StructureVersion()) {
    m_RootCanvases = FindRootCanvases(world);
    m_RootCanvasesVersion = world.StructureVersion();
    m_HasRootCanvases = true;
  }
  const Screen& screen = m_Engine.GetScreen();
  const Vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  // Runs even when the list came from the cache, because the screen can be resized without any
  // change to the world's structure.
  for (Canvas* canvas : m_RootCanvases) canvas->SetScreenSize(size);
}

void UiEventSystem::UpdateCanvases() {
  ApplyScreenSize();
  // Lays out unconditionally and leaves m_LaidOutVersion alone, so the next dispatch still makes
  // its own decision about running a pass.
  UpdateCanvasLayout(m_Engine.GetWorld());
}

void UiEventSystem::LayOutIfChanged() {
  World& world = m_Engine.GetWorld();
  // The version is read before the pass. If it is 7 and the pass moves something, making it 8,
  // then 7 is stored and the next call runs again; once a pass leaves it at 8, later calls return
  // early.
  const std::uint64_t before = world.LayoutVersion();
  if (m_HasLaidOut && before == m_LaidOutVersion) return;
  UpdateCanvasLayout(world);
  // A pass that moved something runs again next time: only a pass that changes nothing
  // shows that the layout stands.
  m_LaidOutVersion = before;
  m_HasLaidOut = true;
}

const std::vector<CanvasGraphicEntry>& UiEventSystem::DrawList() const {
  const World& world = m_Engine.GetWorld();
  if (!m_HasDrawList || m_DrawListVersion != world.LayoutVersion()) {
    m_DrawList = CollectCanvasGraphics(world);
    m_DrawListVersion = world.LayoutVersion();
    m_HasDrawList = true;
  }
  return m_DrawList;
}

std::vector<UiRaycastHit> UiEventSystem::RaycastAll(Vec2 screenPoint) const {
  // Sets the screen size but runs no layout pass, so hits are tested against rectangles as they
  // currently stand.
  ApplyScreenSize();
  return RaycastGraphics(DrawList(), screenPoint);
}

GameObject* UiEventSystem::Raycast(Vec2 screenPoint) const {
  const auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

bool UiEventSystem::IsPointerOverUI() const {
  // Reads the live mouse position, not the one saved by the last dispatch, so the answer can
  // differ from HoveredObject.
  return IsPointerOverUI(Vec2(m_Engine.GetInput().MousePosition()));
}

GameObject* UiEventSystem::HoveredObject() const {
  return m_Hovered.empty() ? nullptr : m_Hovered.front().Get();
}

GameObject* UiEventSystem::PressedObject(PointerButton button) const {
  return m_Buttons[static_cast<std::size_t>(button)].press.Get();
}

PointerEventData UiEventSystem::MakeEventData(PointerButton button,
                                              const ButtonState* state) const {
  PointerEventData data;
  data.button = button;
  data.position = m_Position;
  data.delta = m_Delta;
  data.pointerCurrentRaycast = m_Hit.Get();
  data.hoverFollowsPress = m_HoverFollowsPress;
  // Hover events pass no state, which leaves the press fields at their defaults.
  if (state) {
    data.pressPosition = state->pressPosition;
    data.pointerPress = state->press.Get();
    data.dragging = state->dragging;
    data.eligibleForClick = state->eligibleForClick;
  }
  return data;
}

void UiEventSystem::Process() {
  ApplyScreenSize();
  LayOutIfChanged();
  const Input& input = m_Engine.GetInput();
  m_Position = Vec2(input.MousePosition());
  // The first dispatch has no earlier position, so its delta is zero and not a jump from the
  // origin.
  m_Delta = m_HasLastPosition ? m_Position - m_LastPosition : Vec2(0.0f);
  m_HasLastPosition = true;
  m_LastPosition = m_Position;
  m_Delivered = false;

  const auto hits = RaycastGraphics(DrawList(), m_Position);
  // Kept as a reference because handlers run between here and the later steps that read it; an
  // object destroyed meanwhile resolves to null.
  m_Hit = hits.empty() ? GameObjectRef() : hits.front().object->Ref();

  // The pointer arrives before it presses: enter and exit first.
  const bool touching =
      input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
  // The release frame still counts as touching, so the object stays hovered while up and click are
  // delivered; the exit follows at the end of the dispatch.
  UpdateHover(!m_HoverFollowsPress || touching ? m_Hit.Get() : nullptr);

  for (int index = 0; index < Input::kButtonCount; ++index) {
    const auto button = static_cast<PointerButton>(index);
    const bool down = input.GetMouseButtonDown(index);
    const bool up = input.GetMouseButtonUp(index);
    // Button still held with both edges set means the old press ended and a new one began. If it
    // is not held, the order is press then release, so a quick tap within one frame still gives a
    // full click.
    if (up && down && input.GetMouseButton(index)) {
      Release(button);  // released and pressed again within one frame
      Press(button);
    } else {
      if (down) Press(button);
      if (up) Release(button);
    }
    if (input.GetMouseButton(index)) ProcessDrag(button);
  }

  if (m_HoverFollowsPress && !input.GetMouseButton(0)) UpdateHover(nullptr);
  // Handlers may have moved or resized things: lay out again for the renderer.
  if (m_Delivered) LayOutIfChanged();
}

// Hover covers the hit object and all its ancestors, and only the difference between the old and
// new chains is notified. Going from label, button, panel to icon, button, panel sends exit to
// label and enter to icon, while button and panel hear nothing.
void UiEventSystem::UpdateHover(GameObject* target) {
  std::vector<GameObjectRef> chain;
  for (GameObject* object = target; object; object = object->Parent())
    chain.push_back(object->Ref());
  auto contains = [](const std::vector<GameObjectRef>& list, GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const GameObjectRef& ref) { return ref.Get() == object; });
  };

  const std::vector<GameObjectRef> previous = std::move(m_Hovered);
  // Stored before any handler runs, so HoveredObject already reports the new target inside exit
  // and enter handlers.
  m_Hovered = chain;
  for (const GameObjectRef& old : previous) {
    GameObject* object = old.Get();
    if (!object || contains(chain, object)) continue;
    m_Delivered |= Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& handler) {
      handler.OnPointerExit(MakeEventData(PointerButton::Left, nullptr));
    });
  }
  for (const GameObjectRef& entered : chain) {
    GameObject* object = entered.Get();
    if (!object || contains(previous, object)) continue;
    m_Delivered |= Execute<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& handler) {
      handler.OnPointerEnter(MakeEventData(PointerButton::Left, nullptr));
    });
  }
}

void UiEventSystem::Press(PointerButton button) {
  ButtonState& state = m_Buttons[static_cast<std::size_t>(button)];
  state = ButtonState{};
  state.pressed = true;
  state.eligibleForClick = true;
  state.pressPosition = m_Position;

  GameObject* hit = m_Hit.Get();
  // The three searches are independent: a button inside a scroll view can take the press and click
  // while the scroll view becomes the drag target.
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
  GameObject* dragTarget = FindHandler<IDragHandler>(hit);
  GameObject* pressTarget = downTarget ? downTarget : clickTarget;
  state.press = pressTarget ? pressTarget->Ref() : GameObjectRef();
  state.click = clickTarget ? clickTarget->Ref() : GameObjectRef();
  state.drag = dragTarget ? dragTarget->Ref() : GameObjectRef();

  if (downTarget) {
    const GameObjectRef target = downTarget->Ref();
    m_Delivered |= Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& handler) {
      handler.OnPointerDown(MakeEventData(button, &state));
    });
  }
  // Sent at press time, before any movement, and only to the object that would receive the drag.
  if (state.drag) {
    m_Delivered |= Execute<IInitializePotentialDragHandler>(
        state.drag, [&](IInitializePotentialDragHandler& handler) {
          handler.OnInitializePotentialDrag(MakeEventData(button, &state));
        });
  }
}

void UiEventSystem::Release(PointerButton button) {
  ButtonState& state = m_Buttons[static_cast<std::size_t>(button)];
  if (!state.pressed) return;
  const ButtonState held = state;  // handlers may press again through nested dispatches
  // Cleared before the handlers run, so PressedObject is already empty for them; the events are
  // filled from the copy.
  state = ButtonState{};

  if (held.press) {
    m_Delivered |= Execute<IPointerUpHandler>(held.press, [&](IPointerUpHandler& handler) {
      handler.OnPointerUp(MakeEventData(button, &held));
    });
  }
  // Looked up after the up handlers, so a click target they disabled or destroyed gets no click.
  // The pointer must also be over the same click target as at the press.
  GameObject* clickNow = FindHandler<IPointerClickHandler>(m_Hit.Get());
  if (held.eligibleForClick && held.click && held.click.Get() == clickNow) {
    m_Delivered |= Execute<IPointerClickHandler>(held.click, [&](IPointerClickHandler& handler) {
      handler.OnPointerClick(MakeEventData(button, &held));
    });
  }
  if (held.dragging && held.drag) {
    m_Delivered |= Execute<IEndDragHandler>(held.drag, [&](IEndDragHandler& handler) {
      handler.OnEndDrag(MakeEventData(button, &held));
    });
  }
}

void UiEventSystem::ProcessDrag(PointerButton button) {
  ButtonState& state = m_Buttons[static_cast<std::size_t>(button)];
  if (!state.pressed || !state.drag) return;
  if (!state.dragging) {
    const Vec2 moved = m_Position - state.pressPosition;
    // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8)
    // gives 100, which is not below 100, so the drag begins.
    if (glm::dot(moved, moved) < m_DragThreshold * m_DragThreshold) return;
    state.dragging = true;
    m_Delivered |= Execute<IBeginDragHandler>(state.drag, [&](IBeginDragHandler& handler) {
      handler.OnBeginDrag(MakeEventData(button, &state));
    });
    // The drag takes the press over: the pressed object is let go and no click follows.
    if (state.press.Get() != state.drag.Get()) {
      // Reached only when press and drag targets differ; an object that handles both keeps its
      // press and can still be clicked on release. Clearing the press first also stops Release
      // from sending a second up.
      const GameObjectRef pressed = state.press;
      state.press = GameObjectRef();
      state.eligibleForClick = false;
      if (pressed) {
        m_Delivered |= Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) {
          handler.OnPointerUp(MakeEventData(button, &state));
        });
      }
    }
  }
  // A still pointer sends no drag event. The frame that begins the drag also gets here, so OnDrag
  // can directly follow OnBeginDrag, carrying only that frame's delta.
  if (m_Delta == Vec2(0.0f)) return;
  m_Delivered |= Execute<IDragHandler>(
      state.drag, [&](IDragHandler& handler) { handler.OnDrag(MakeEventData(button, &state)); });
}

}  // namespace platform
