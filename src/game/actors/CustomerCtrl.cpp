/*
 * Keeps the two passenger queues of a level and sends passengers from their fronts to seats.
 * Showing the controller shows the passengers, which attach themselves back to it and so fill the
 * queues as entity ids. A board change runs a queue pass whose sends are carried out in order; a
 * jump sends one front passenger to a picked seat and then reports a board change itself. The
 * callback at the end of a walk restarts play, or wins the level once both queues are empty. Ids
 * are looked up again at each use, since an entity may be gone by then.
 */
#include "game/actors/CustomerCtrl.h"

#include <algorithm>

#include "game/actors/Customer.h"
#include "game/actors/NoSeatSign.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/EntityExtension.h"
#include "game/ui/FeedbackCues.h"
#include "platform/core/Log.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/scene/GameObject.h"

namespace game {

using platform::Log;
using platform::Vec3;

namespace {
const Vec3 kSeatedForward{0.0f, 0.0f, 1.0f};

std::vector<platform::Transform*> ChildrenOf(platform::Transform* parent) {
  std::vector<platform::Transform*> children;
  if (!parent) return children;
  for (int i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i));
  return children;
}

/// The shown seat panel that sent an event, found without entering the sender: a panel
/// may be gone by the time its event arrives.
SeatPanel* ShownPanelSentBy(const platform::Object* sender) {
  // The sender is used as an address to compare and is not dereferenced; the cast to SeatPanel is
  // made on the loaded entity that matched.
  if (!sender) return nullptr;
  for (platform::EntityLogic* logic : GameEntry::Entity().GetAllLoadedEntities())
    if (static_cast<const platform::Object*>(logic) == sender)
      return dynamic_cast<SeatPanel*>(logic);
  return nullptr;
}
}  // namespace

void CustomerCtrl::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  InitCustomerPosList();
}

void CustomerCtrl::InitCustomerPosList() {
  auto& transform = CachedTransform();
  platform::Transform* list1 = transform.Find("CustomerPoslist");
  platform::Transform* list2 = transform.Find("CustomerPoslist_2");
  if (!list1 || !list2)
    Log::Error("CustomerCtrl: template '{0}' lacks the child CustomerPoslist or CustomerPoslist_2.",
               GetEntity().EntityAssetName());
  m_CustomerPosList1 = ChildrenOf(list1);
  m_CustomerPosList2 = ChildrenOf(list2);
}

void CustomerCtrl::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  // Emptied before InitCustomer, because the passengers shown there enter the queues through
  // OnAttached.
  m_CustomerQueue1.clear();
  m_CustomerQueue2.clear();
  m_IsLevelWon = false;
  const auto data = std::dynamic_pointer_cast<CustomerCtrlData>(userData);
  if (!data) {
    Log::Error("CustomerCtrl: shown without a CustomerCtrlData record; no passengers come.");
    return;
  }
  InitCustomer(*data);
  m_ProcedureGame = data->GetProcedureGame();
  auto& events = GameEntry::Event();
  events.Subscribe<&CustomerCtrl::OnSeatMove>(SeatMoveEvent::EventId, this);
  events.Subscribe<&CustomerCtrl::OnBeginJump>(BeginJumpEvent::EventId, this);
  events.Subscribe<&CustomerCtrl::OnJump>(JumpEvent::EventId, this);
  m_IsSubscribed = true;
}

platform::Transform* CustomerCtrl::Slot(const std::vector<platform::Transform*>& slots,
                                        std::size_t index) {
  if (slots.empty()) return nullptr;
  // An index past the end gets the last slot: with 5 slots, index 7 gives slot 4.
  return slots[std::min(index, slots.size() - 1)];
}

void CustomerCtrl::InitCustomer(const CustomerCtrlData& data) {
  const auto showQueue = [this](const std::vector<CustomerF>& list, int queueNumber,
                                const std::vector<platform::Transform*>& slots) {
    if (list.size() > slots.size())
      Log::Error(
          "CustomerCtrl: queue {0} has {1} passengers but only {2} slots; the ones beyond wait on "
          "the last "
          "slot.",
          queueNumber, list.size(), slots.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The controller's own id goes into the record as the parent, which is how Customer::OnShow
      // finds the entity to attach to. The queues are not touched here.
      auto customer = std::make_shared<CustomerData>(
          EntityExtension::GenerateSerialId(), EntityTypeId::Customer, list[i].id,
          list[i].customerSiralistesi, queueNumber, Id());
      if (platform::Transform* slot = Slot(slots, i)) {
        customer->SetPosition(slot->Position());
        customer->SetRotation(slot->Rotation());
      }
      EntityExtension::ShowCustomer(GameEntry::Entity(), customer);
    }
  };
  showQueue(data.Customers1(), 1, m_CustomerPosList1);
  showQueue(data.Customers2(), 2, m_CustomerPosList2);
}

void CustomerCtrl::OnAttached(platform::EntityLogic& child, platform::Transform& parentTransform,
                              const platform::UserData& userData) {
  Entity::OnAttached(child, parentTransform, userData);
  auto* customer = dynamic_cast<Customer*>(&child);
  if (!customer) return;
  NoSeatSign::Set(*customer, false);  // a pooled passenger may come back with it
  // A newcomer may have become the front of its queue, so OnUpdate has to ask the board about the
  // signs again.
  m_SignsStale = true;
  // Missing user data counts as the second queue, as does a number other than 1.
  const int* queueNumber = platform::Unbox<int>(userData.get());
  (queueNumber && *queueNumber == 1 ? m_CustomerQueue1 : m_CustomerQueue2).push_back(child.Id());
}

void CustomerCtrl::OnDetached(platform::EntityLogic& child, const platform::UserData& userData) {
  Entity::OnDetached(child, userData);
  // A passenger that leaves the controller (hidden, or seated) waits in no queue.
  std::erase(m_CustomerQueue1, child.Id());
  std::erase(m_CustomerQueue2, child.Id());
}

void CustomerCtrl::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  // Signs come off while the signed ids are still known; the queues are emptied before the
  // children are detached, so OnDetached has nothing left to erase.
  ClearNoSeatSigns();
  m_SignsStale = false;
  m_CustomerQueue1.clear();
  m_CustomerQueue2.clear();
  GameEntry::Entity().DetachChildEntities(Id());
  // A show without a record returns before subscribing, so there may be nothing to unsubscribe.
  if (m_IsSubscribed) {
    auto& events = GameEntry::Event();
    events.Unsubscribe<&CustomerCtrl::OnSeatMove>(SeatMoveEvent::EventId, this);
    events.Unsubscribe<&CustomerCtrl::OnBeginJump>(BeginJumpEvent::EventId, this);
    events.Unsubscribe<&CustomerCtrl::OnJump>(JumpEvent::EventId, this);
  }
  m_IsSubscribed = false;
  m_ProcedureGame = nullptr;
  // The panel of this level is hidden with it; a later show learns its own.
  m_SeatPanelId = EntityExtension::kNoEntity;
}

std::vector<Customer*> CustomerCtrl::Waiting(const Queue& queue) {
  std::vector<Customer*> customers;
  customers.reserve(queue.size());
  for (const int id : queue)
    if (Customer* customer = EntityExtension::FindEntity<Customer>(id))
      customers.push_back(customer);
  return customers;
}

// Run before a queue's front or positions are relied on, so that a vanished passenger neither
// blocks the front nor holds a slot.
void CustomerCtrl::DropGone(Queue& queue) {
  std::erase_if(queue, [](int id) {
    if (EntityExtension::FindEntity<Customer>(id)) return false;
    Log::Warning("CustomerCtrl: passenger {0} is gone but still waited in a queue; it is dropped.",
                 id);
    return true;
  });
}

SeatPanel* CustomerCtrl::GetSeatPanel() const {
  return EntityExtension::FindEntity<SeatPanel>(m_SeatPanelId);
}

// Forgets the id of a panel that is gone, which makes the warning appear once and not on each
// call. GetSeatPanel does the same lookup without the warning or the reset.
SeatPanel* CustomerCtrl::Panel() {
  if (m_SeatPanelId == EntityExtension::kNoEntity) return nullptr;
  SeatPanel* panel = GetSeatPanel();
  if (!panel) {
    Log::Warning(
        "CustomerCtrl: the seat panel {0} is gone; no passenger is sent until a panel reports a "
        "board.",
        m_SeatPanelId);
    m_SeatPanelId = EntityExtension::kNoEntity;
  }
  return panel;
}

std::function<void()> CustomerCtrl::WalkEndCallback() const {
  // Captures the id and not the object: the passenger keeps this callback and may finish its walk
  // after the controller was hidden.
  return [ctrlId = Id()] {
    if (auto* ctrl = EntityExtension::FindEntity<CustomerCtrl>(ctrlId)) {
      ctrl->CheckCustomerNum();
      return;
    }
    Log::Warning(
        "CustomerCtrl: the queue controller {0} is gone; a passenger's walk ended without it.",
        ctrlId);
  };
}

// Gives each waiting passenger the slot of its present index as one more point to walk to. Move
// appends, so repeated calls build up a route: when three passengers leave one after the other,
// the one at index 3 is given slots 2, 1 and 0 and walks them in that order.
void CustomerCtrl::LineUp(Queue& queue, const std::vector<platform::Transform*>& slots) {
  DropGone(queue);
  for (std::size_t i = 0; i < queue.size(); ++i) {
    platform::Transform* slot = Slot(slots, i);
    if (!slot) return;
    const Vec3 point = slot->Position();
    if (Customer* customer = EntityExtension::FindEntity<Customer>(queue[i]))
      customer->Move(std::span<const Vec3>(&point, 1), nullptr, slot->Forward());
  }
}

void CustomerCtrl::UpdateCustomerPos() {
  LineUp(m_CustomerQueue1, m_CustomerPosList1);
  LineUp(m_CustomerQueue2, m_CustomerPosList2);
}

void CustomerCtrl::SendToSeat(Customer& customer, std::span<const Vec3> path,
                              std::shared_ptr<SeatData> seat) {
  NoSeatSign::Set(customer, false);
  customer.Move(path, std::move(seat), kSeatedForward);
}

void CustomerCtrl::OnSeatMove(platform::Object* sender, const platform::GameEventArgs&) {
  SeatPanel* panel = ShownPanelSentBy(sender);
  if (!panel || !panel->Grid()) {
    Log::Warning(
        "CustomerCtrl: a board change came from something that is not a shown seat panel; "
        "ignored.");
    return;
  }
  // Remembered for jumps and for the sign check in OnUpdate, which have no panel as sender to go
  // by.
  m_SeatPanelId = panel->Id();

  // Must precede the colour lists: the pass plans its sends by queue position, and the loop below
  // carries them out by popping the front.
  DropGone(m_CustomerQueue1);
  DropGone(m_CustomerQueue2);
  const auto colours = [](const Queue& queue, std::vector<int>& out) {
    out.clear();
    for (const int id : queue) {
      const Customer* customer = EntityExtension::FindEntity<Customer>(id);
      out.push_back(customer && customer->GetCustomerData()
                        ? customer->GetCustomerData()->CustomerType()
                        : -1);
    }
  };
  colours(m_CustomerQueue1, m_Colours1);
  colours(m_CustomerQueue2, m_Colours2);
  const std::span<const BoardSeat> seats = panel->BoardSeats();
  RunQueuePass(
      *panel->Grid(), seats, m_Colours1, m_Colours2,
      [panel](GridCell cell) {
        return panel->GetSeatAreaPosByIndex(panel->GetSeatNumberByXY(cell.x, cell.y));
      },
      m_Pass);

  Customer* holder = nullptr;
  const auto& seatList = panel->SeatDataList();
  for (std::size_t i = 0; i < m_Pass.sends.size(); ++i) {
    const QueueSend& send = m_Pass.sends[i];
    // Sends are worked off in the order of the pass, each taking the present front of its queue.
    // With sends for queues 1, 1 and 2, the first two passengers of queue 1 leave, then the first
    // of queue 2.
    auto& queue = send.queue == 1 ? m_CustomerQueue1 : m_CustomerQueue2;
    if (m_ProcedureGame) m_ProcedureGame->PausePlay();
    Customer* customer = EntityExtension::FindEntity<Customer>(queue.front());
    queue.pop_front();
    if (!customer) continue;  // not after DropGone: nothing hides a passenger meanwhile
    SendToSeat(*customer, send.path, seatList[send.seatIndex]);
    // Called after every send, not once at the end, so those behind move up slot by slot. A
    // passenger sent later in this loop first walks the slots it was given here, then its path to
    // the seat.
    UpdateCustomerPos();
    if (m_Pass.holder == i) holder = customer;
  }
  // One passenger of the pass, chosen by the pass, carries the callback; the end of its walk
  // starts the play again that was paused above.
  if (holder) holder->SetMoveCompletedEvent(WalkEndCallback());
  // The pass has just dealt with the board, so the fronts still waiting are taken as blocked
  // without asking again.
  UpdateNoSeatSigns(false);
}

void CustomerCtrl::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
  // Passengers that joined after the last board change have not been asked about yet.
  if (m_SignsStale && GetSeatPanel()) UpdateNoSeatSigns(true);
}

void CustomerCtrl::ClearNoSeatSigns() {
  for (const int id : m_SignedIds)
    if (Customer* customer = EntityExtension::FindEntity<Customer>(id))
      NoSeatSign::Set(*customer, false);
  m_SignedIds.clear();
}

// Signs go to the fronts of the two queues, at most two passengers. With askTheBoard a front is
// signed when CanTakeASeat finds nothing for its colour; without it, whoever stands in front is
// signed.
void CustomerCtrl::UpdateNoSeatSigns(bool askTheBoard) {
  m_SignsStale = false;
  SeatPanel* panel = askTheBoard ? Panel() : nullptr;
  if (askTheBoard && (!panel || !panel->Grid())) return;
  std::vector<Customer*> blocked;
  for (Queue* queue : {&m_CustomerQueue1, &m_CustomerQueue2}) {
    Customer* front =
        queue->empty() ? nullptr : EntityExtension::FindEntity<Customer>(queue->front());
    if (!front) continue;
    if (askTheBoard) {
      const int colour = front->GetCustomerData() ? front->GetCustomerData()->CustomerType() : -1;
      if (NoSeatSign::CanTakeASeat(*panel->Grid(), panel->BoardSeats(), colour)) continue;
    }
    blocked.push_back(front);
  }
  // A passenger still blocked keeps its sign as it is; the others lose theirs.
  for (const int id : m_SignedIds)
    if (Customer* customer = EntityExtension::FindEntity<Customer>(id))
      if (std::find(blocked.begin(), blocked.end(), customer) == blocked.end())
        NoSeatSign::Set(*customer, false);
  m_SignedIds.clear();
  for (Customer* customer : blocked) {
    NoSeatSign::Set(*customer, true);
    m_SignedIds.push_back(customer->Id());
  }
}

// Queues shrink when a passenger is sent, not when it sits, so they can be empty while someone is
// still walking. That is why this check runs from the end of a walk.
void CustomerCtrl::CheckCustomerNum() {
  if (!Available()) return;
  if (!m_CustomerQueue1.empty() || !m_CustomerQueue2.empty()) {
    if (m_ProcedureGame) m_ProcedureGame->StartPlay();
    return;
  }
  // The last passenger sits: the level is won now, so the clock stops before the bus
  // leaves. A level already lost is not won by it, and the bus stays.
  if (m_ProcedureGame && !m_ProcedureGame->CompleteLevel()) return;
  FireLevelWin();
}

void CustomerCtrl::FireLevelWin() {
  // Several walks may carry the callback; the level is won once per show.
  if (m_IsLevelWon) return;
  m_IsLevelWon = true;
  auto& events = GameEntry::Event();
  events.Fire(this, LevelWinEvent::Create(events.Pool()));
}

// The first queue has precedence: the second one's front is offered a jump only when nobody waits
// in the first. Both jump handlers choose through here, so they follow the same rule.
CustomerCtrl::Queue* CustomerCtrl::FrontQueue() {
  DropGone(m_CustomerQueue1);
  DropGone(m_CustomerQueue2);
  if (!m_CustomerQueue1.empty()) return &m_CustomerQueue1;
  if (!m_CustomerQueue2.empty()) return &m_CustomerQueue2;
  return nullptr;
}

// Announces the colour of the front passenger, so that listeners can prepare the jump for it.
void CustomerCtrl::OnBeginJump(platform::Object*, const platform::GameEventArgs&) {
  Queue* queue = FrontQueue();
  const Customer* front = queue ? EntityExtension::FindEntity<Customer>(queue->front()) : nullptr;
  if (!front || !front->GetCustomerData()) return;  // nobody waits: nothing to offer
  auto& events = GameEntry::Event();
  events.Fire(this,
              PrepareJumpEvent::Create(events.Pool(), front->GetCustomerData()->CustomerType()));
}

void CustomerCtrl::OnJump(platform::Object*, const platform::GameEventArgs& e) {
  const auto* jump = dynamic_cast<const JumpEvent*>(&e);
  if (!jump) return;
  auto& events = GameEntry::Event();
  // Each way out below, once the event is known to be a JumpEvent, fires this, so that a jump that
  // was begun is also ended.
  const auto endJump = [&] { events.Fire(this, EndJumpEvent::Create(events.Pool())); };

  Seat* seat = EntityExtension::FindEntity<Seat>(jump->SeatId);
  if (!seat)
    Log::Warning("CustomerCtrl: the seat {0} picked for the jump is gone; the jump ends.",
                 jump->SeatId);
  Queue* queue = FrontQueue();
  Customer* customer = queue ? EntityExtension::FindEntity<Customer>(queue->front()) : nullptr;
  SeatPanel* panel = Panel();
  if (!seat || !seat->GetSeatData() || !customer || !panel || !panel->Grid()) {
    // No one to send or no board to send to: the jump ends without a passenger, and the
    // marked seats drop their marks.
    endJump();
    return;
  }
  const std::shared_ptr<SeatData>& data = seat->GetSeatData();
  // The cell is claimed before the passenger leaves the queue: if none is free, the queue is still
  // as it was and the jump just ends.
  const std::optional<GridCell> cell =
      panel->Grid()->ClaimFirstFreeCell(data->SeatNumber(), data->IsDouble());
  if (!cell) {
    endJump();
    return;
  }
  queue->pop_front();
  // The path is this single point, so the passenger heads straight for the seat from its last
  // pending point, without a route from the queue pass.
  const Vec3 point = panel->GetSeatAreaPosByIndex(panel->GetSeatNumberByXY(cell->x, cell->y));
  SendToSeat(*customer, std::span<const Vec3>(&point, 1), data);
  FeedbackCues::Play(Cue::BoosterJump, customer);
  customer->SetMoveCompletedEvent(WalkEndCallback());
  UpdateCustomerPos();
  // Sent in the panel's name, because OnSeatMove accepts a board change only from a shown seat
  // panel. It lets the next passengers go if the claimed cell or the new front makes that
  // possible.
  events.Fire(panel, SeatMoveEvent::Create(events.Pool()));
  endJump();
}

}  // namespace game
