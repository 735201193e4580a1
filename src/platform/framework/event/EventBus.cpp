#include "platform/framework/event/EventBus.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

EventBus::~EventBus() {
  for (auto* queue : {&m_Delivering, &m_Queue}) {
    for (const Pending& pending : *queue) m_Pool.Release(pending.args);
    queue->clear();
  }
}

bool EventBus::Add(int id, const Handler& handler) {
  if (!handler.key.object) {
    Log::Error("EventBus: can not subscribe a handler of a null object to event '{0}'.", id);
    return false;
  }
  if (Find(id, handler.key)) {
    Log::Warning("EventBus: event '{0}' does not allow the same handler twice.", id);
    return false;
  }
  m_Handlers[id].push_back(handler);
  return true;
}

bool EventBus::Remove(int id, const HandlerKey& key) {
  auto it = m_Handlers.find(id);
  if (it != m_Handlers.end()) {
    auto& handlers = it->second;
    auto found = std::find_if(handlers.begin(), handlers.end(),
                              [&](const Handler& h) { return h.alive && h.key == key; });
    if (found != handlers.end()) {
      if (m_DeliveryDepth > 0) {
        // The delivery walks this list by index; mark now, drop when it has finished.
        found->alive = false;
        m_HasRemovedHandlers = true;
      } else {
        handlers.erase(found);
      }
      return true;
    }
  }
  Log::Warning("EventBus: event '{0}' has no such handler to unsubscribe.", id);
  return false;
}

const EventBus::Handler* EventBus::Find(int id, const HandlerKey& key) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return nullptr;
  for (const Handler& handler : it->second) {
    if (handler.alive && handler.key == key) return &handler;
  }
  return nullptr;
}

std::size_t EventBus::Count(int id) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                [](const Handler& h) { return h.alive; }));
}

bool EventBus::Accepts(const GameEventArgs* args, const char* operation) const {
  if (!args) {
    Log::Error("EventBus: {0} with null event args; nothing is delivered.", operation);
    return false;
  }
  if (!m_Pool.IsInUse(args)) {
    // Delivering it could hand one object to two events, or free one twice.
    Log::Error(
        "EventBus: {0} of event '{1}' ('{2}') with args that are not an acquired object "
        "of this bus's pool; dropped.",
        operation, args->Id(), typeid(*args).name());
    return false;
  }
  return true;
}

void EventBus::Fire(Object* sender, GameEventArgs* args) {
  if (!Accepts(args, "Fire")) return;
  m_Queue.push_back(Pending{sender, args});
}

void EventBus::FireNow(Object* sender, GameEventArgs* args) {
  if (!Accepts(args, "FireNow")) return;
  Dispatch(sender, *args);
  m_Pool.Release(args);
}

void EventBus::Update() {
  if (m_Updating) {
    Log::Warning("EventBus: Update called from an event handler; ignored.");
    return;
  }
  m_Updating = true;
  std::swap(m_Queue, m_Delivering);
  // Keep both lists as large as the busiest frame so far, so that firing never grows them.
  if (m_Queue.capacity() < m_Delivering.capacity()) m_Queue.reserve(m_Delivering.capacity());
  // Fire during delivery appends to m_Queue, never to the list walked here.
  for (const Pending& pending : m_Delivering) {
    Dispatch(pending.sender, *pending.args);
    m_Pool.Release(pending.args);
  }
  m_Delivering.clear();
  m_Updating = false;
}

void EventBus::Dispatch(Object* sender, const GameEventArgs& args) {
  auto it = m_Handlers.find(args.Id());
  if (it == m_Handlers.end()) return;
  std::vector<Handler>& handlers = it->second;
  // Handlers added during this delivery land past `count` and wait for the next event.
  const std::size_t count = handlers.size();
  ++m_DeliveryDepth;
  for (std::size_t i = 0; i < count; ++i) {
    const Handler handler = handlers[i];  // a copy: the list may grow while it runs
    if (handler.alive) handler.thunk(handler.target, sender, args);
  }
  if (--m_DeliveryDepth == 0 && m_HasRemovedHandlers) DropRemovedHandlers();
}

void EventBus::DropRemovedHandlers() {
  for (auto& [id, handlers] : m_Handlers) {
    std::erase_if(handlers, [](const Handler& h) { return !h.alive; });
  }
  m_HasRemovedHandlers = false;
}

}  // namespace platform
