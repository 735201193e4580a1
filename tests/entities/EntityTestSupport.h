/*
 * Sets up an entity manager with two groups over JSON templates written to a folder, and supplies
 * an entity logic that turns each hook call into one line of text. All those lines go to the
 * shared Events() list, so the order of calls across several entities can be read from one place.
 * Shown requests an entity, runs one frame and hands back its logic; Frame advances the loader
 * before the manager.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/entity/EntityManager.h"
#include "support/TemplateFolderFixture.h"

namespace entity_test {

using namespace platform;
using test_support::Data;
using test_support::Events;

inline constexpr const char* kSeat = "Entities/Seat.template.json";
inline constexpr const char* kPanel = "Entities/Panel.template.json";

/// Records every hook ("Show -1 7", "Hide -1 9", …); an optional action runs in OnUpdate.
class RecordingLogic : public EntityLogic {
 public:
  std::function<void(RecordingLogic&)> onUpdate;
  // Set by both sides of an attachment, so it holds the transform of the latest one. Detaching
  // leaves it unchanged.
  Transform* lastParentTransform = nullptr;

 protected:
  void Record(const std::string& text) { Events().push_back(text); }
  void OnInit(const UserData& data) override {
    // The base hook runs before the record, here and in the other overrides, so a line appears
    // only once the base class has done its part.
    EntityLogic::OnInit(data);
    Record("Init " + std::to_string(Id()) + " " + Data(data));
  }
  void OnShow(const UserData& data) override {
    EntityLogic::OnShow(data);
    Record("Show " + std::to_string(Id()) + " " + Data(data));
  }
  void OnHide(bool isShutdown, const UserData& data) override {
    EntityLogic::OnHide(isShutdown, data);
    Record("Hide " + std::to_string(Id()) + " " + Data(data) + (isShutdown ? " shutdown" : ""));
  }
  void OnAttached(EntityLogic& child, Transform& parentTransform, const UserData& data) override {
    EntityLogic::OnAttached(child, parentTransform, data);
    lastParentTransform = &parentTransform;
    Record("Attached " + std::to_string(Id()) + " <- " + std::to_string(child.Id()) + " " +
           Data(data));
  }
  void OnAttachTo(EntityLogic& parent, Transform& parentTransform, const UserData& data) override {
    EntityLogic::OnAttachTo(parent, parentTransform, data);
    lastParentTransform = &parentTransform;
    Record("AttachTo " + std::to_string(Id()) + " -> " + std::to_string(parent.Id()) + " " +
           Data(data));
  }
  void OnDetached(EntityLogic& child, const UserData& data) override {
    EntityLogic::OnDetached(child, data);
    Record("Detached " + std::to_string(Id()) + " <- " + std::to_string(child.Id()) + " " +
           Data(data));
  }
  void OnDetachFrom(EntityLogic& parent, const UserData& data) override {
    EntityLogic::OnDetachFrom(parent, data);
    Record("DetachFrom " + std::to_string(Id()) + " -> " + std::to_string(parent.Id()) + " " +
           Data(data));
  }
  void OnUpdate(float elapse, float realElapse) override {
    EntityLogic::OnUpdate(elapse, realElapse);
    Record("Update " + std::to_string(Id()));
    // Runs after the record, so whatever the action triggers is logged behind this entity's own
    // Update line.
    if (onUpdate) onUpdate(*this);
  }
};

/// Another logic class, for pooling by class.
class OtherLogic final : public RecordingLogic {};

/// An entity manager with the groups "Seat" and "Panel" over a folder of templates.
class EntityFixture : public test_support::TemplateFolderFixture {
 protected:
  EntityFixture() {
    Write(kSeat, R"({"name": "Seat"})");
    // Slot1 lies at (1, 0, 0) inside Slots at (0, 0, 2), so without rotation or scale it is at (1,
    // 0, 2) relative to the panel.
    Write(kPanel, R"({"name": "Panel", "children": [
        {"name": "Slots", "position": [0, 0, 2], "children": [{"name": "Slot1", "position": [1, 0, 0]}]}]})");
    m_Entities = std::make_unique<EntityManager>(m_World, m_Loader);
    m_Entities->AddEntityGroup("Seat", 4);
    m_Entities->AddEntityGroup("Panel", 4);
  }
  /// One frame: the loader's update, then the manager's.
  void Frame() {
    m_Loader.Update(++m_Frame);
    m_Entities->Update(0.02f, 0.02f);
  }
  // Null when the entity's logic is of some other class; OtherLogic derives from RecordingLogic
  // and passes the cast.
  RecordingLogic* Logic(int id) { return dynamic_cast<RecordingLogic*>(m_Entities->GetEntity(id)); }
  /// Shows an entity and runs the frame that completes it.
  RecordingLogic& Shown(int id, const char* asset = kSeat, const char* group = "Seat",
                        UserData data = {}) {
    // Always asks for RecordingLogic, so a test that wants OtherLogic has to call ShowEntity
    // itself.
    EXPECT_TRUE(m_Entities->ShowEntity<RecordingLogic>(id, asset, group, std::move(data)));
    Frame();
    RecordingLogic* logic = Logic(id);
    EXPECT_NE(logic, nullptr);
    return *logic;
  }

  std::unique_ptr<EntityManager> m_Entities;
};

// Compares each axis by itself with a small tolerance, which absorbs float rounding and lets a
// failure name the axis.
inline void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace entity_test
