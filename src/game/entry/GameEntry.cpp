/*
 * Gives game code one static point of access to the engine's and the game's services. Install
 * copies a set of pointers into shared static state, the accessors hand them out as references,
 * and Uninstall clears them again. An accessor called before Install or after Uninstall aborts the
 * process, except the haptics one, which returns null.
 */
#include "game/entry/GameEntry.h"

#include <cstdio>
#include <cstdlib>

namespace game {

GameEntry::Facilities GameEntry::s_Facilities{};
bool GameEntry::s_Installed = false;

namespace {

// Turns a missing facility into an immediate abort that names it, in release builds too, so
// callers of the reference accessors need no null check.
template <typename T>
T& Require(T* facility, const char* name) {
  if (!facility) {
    std::fprintf(stderr, "GameEntry: '%s' is used but no game entry with it is installed.\n", name);
    std::abort();
  }
  return *facility;
}

}  // namespace

void GameEntry::Install(const Facilities& facilities) {
  // Copies only the pointers, replacing any earlier set. A null member is not noticed here but at
  // the first call of its accessor.
  s_Facilities = facilities;
  s_Installed = true;
}

void GameEntry::Uninstall() {
  // Nulls the pointers without destroying what they point to; references handed out earlier are
  // not affected.
  s_Facilities = Facilities{};
  s_Installed = false;
}

bool GameEntry::IsInstalled() { return s_Installed; }

platform::Engine& GameEntry::Engine() { return Require(s_Facilities.engine, "Engine"); }
platform::AssetLoader& GameEntry::Resource() { return Require(s_Facilities.resource, "Resource"); }
platform::ReferencePool& GameEntry::ReferencePool() {
  return Require(s_Facilities.referencePool, "ReferencePool");
}
platform::EventBus& GameEntry::Event() { return Require(s_Facilities.event, "Event"); }
platform::ProcedureManager& GameEntry::Procedure() {
  return Require(s_Facilities.procedure, "Procedure");
}
platform::EntityManager& GameEntry::Entity() { return Require(s_Facilities.entity, "Entity"); }
platform::FormManager& GameEntry::UI() { return Require(s_Facilities.ui, "UI"); }
platform::Settings& GameEntry::Setting() { return Require(s_Facilities.setting, "Setting"); }
platform::ConfigStore& GameEntry::Config() { return Require(s_Facilities.config, "Config"); }
platform::DataTableStore& GameEntry::DataTable() {
  return Require(s_Facilities.dataTable, "DataTable");
}
platform::SceneLoader& GameEntry::Scene() { return Require(s_Facilities.scene, "Scene"); }
platform::SoundPlayer& GameEntry::Sound() { return Require(s_Facilities.sound, "Sound"); }
// Haptics may be absent, so this skips Require and callers must test for null.
platform::HapticsDevice* GameEntry::Haptics() { return s_Facilities.haptics; }
platform::Localization& GameEntry::Localization() {
  return Require(s_Facilities.localization, "Localization");
}
platform::TweenManager& GameEntry::Tween() { return Require(s_Facilities.tween, "Tween"); }
platform::PhysicsWorld& GameEntry::Physics() { return Require(s_Facilities.physics, "Physics"); }
platform::WallClock& GameEntry::WallClock() { return Require(s_Facilities.wallClock, "WallClock"); }
BuiltinDataComponent& GameEntry::BuiltinData() {
  return Require(s_Facilities.builtinData, "BuiltinData");
}
LevelComponent& GameEntry::Level() { return Require(s_Facilities.level, "Level"); }
HeartCompoment& GameEntry::Heart() { return Require(s_Facilities.heart, "Heart"); }

}  // namespace game
