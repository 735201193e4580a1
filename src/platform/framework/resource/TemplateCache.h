#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/framework/resource/AssetLoader.h"

namespace platform {

/// The object templates a manager instantiates (entities, forms), each loaded once through
/// the asset loader and kept for the cache's lifetime. Slots never move, so queued requests
/// may point at them. Requests are stamped with Frame() and are due once Frame() has grown.
class TemplateCache {
 public:
  enum class State { Unloaded, Loading, Ready };

  struct Slot {
    std::string assetName;
    State state = State::Unloaded;
    std::shared_ptr<const TemplateAsset> asset;
    std::uint64_t requestFrame = 0;
  };

  /// Called from the loader's update when a template could not be loaded; the slot is
  /// Unloaded again by then, so a later Acquire tries once more.
  using FailureHandler = std::function<void(Slot& slot, const std::string& reason)>;

  /// The loader must outlive the cache; logTag prefixes the cache's own log lines.
  TemplateCache(AssetLoader& loader, std::string logTag, FailureHandler onFailure)
      : m_Loader(&loader),
        m_LogTag(std::move(logTag)),
        m_OnFailure(std::move(onFailure)),
        m_Alive(std::make_shared<TemplateCache*>(this)) {}
  TemplateCache(const TemplateCache&) = delete;
  TemplateCache& operator=(const TemplateCache&) = delete;

  /// The slot of an asset; starts its load when it is neither loaded nor loading.
  Slot& Acquire(std::string_view assetName) {
    auto it = m_Slots.find(assetName);
    if (it == m_Slots.end()) {
      auto slot = std::make_unique<Slot>();
      slot->assetName = std::string(assetName);
      it = m_Slots.emplace(slot->assetName, std::move(slot)).first;
    }
    Slot& slot = *it->second;
    if (slot.state == State::Unloaded) StartLoad(slot);
    return slot;
  }

  /// A slot still loading after the loader has run past its request lost that request
  /// (the loader was cancelled): ask again rather than wait forever.
  void Poll(Slot& slot) {
    if (slot.state != State::Loading || m_Loader->CurrentFrame() <= slot.requestFrame) return;
    Log::Warning("{0}: the load of '{1}' was dropped by the asset loader; requesting it again.",
                 m_LogTag, slot.assetName);
    StartLoad(slot);
  }

  std::uint64_t Frame() const { return m_Loader->CurrentFrame(); }

 private:
  void StartLoad(Slot& slot) {
    slot.state = State::Loading;
    slot.requestFrame = m_Loader->CurrentFrame();
    std::weak_ptr<TemplateCache*> alive = m_Alive;
    Slot* target = &slot;
    LoadAssetCallbacks callbacks;
    callbacks.success = [alive, target](const std::string& assetName,
                                        const std::shared_ptr<const AssetObject>& asset, float,
                                        const UserData&) {
      auto owner = alive.lock();
      if (!owner || target->state != State::Loading) return;
      auto object = std::dynamic_pointer_cast<const TemplateAsset>(asset);
      if (!object) {
        (*owner)->Fail(
            *target,
            "'" + assetName + "' is not an object template (its name must end in .template.json)");
        return;
      }
      target->asset = std::move(object);
      target->state = State::Ready;
    };
    callbacks.failure = [alive, target](const std::string&, LoadResourceStatus status,
                                        const std::string& message, const UserData&) {
      auto owner = alive.lock();
      if (!owner || target->state != State::Loading) return;
      (*owner)->Fail(*target, std::string(ToString(status)) + ": " + message);
    };
    m_Loader->LoadAsset(slot.assetName, std::move(callbacks));
  }

  void Fail(Slot& slot, const std::string& reason) {
    slot.state = State::Unloaded;
    slot.asset.reset();
    if (m_OnFailure) m_OnFailure(slot, reason);
  }

  AssetLoader* m_Loader;
  std::string m_LogTag;
  FailureHandler m_OnFailure;
  std::map<std::string, std::unique_ptr<Slot>, std::less<>> m_Slots;
  std::shared_ptr<TemplateCache*> m_Alive;
};

}  // namespace platform
