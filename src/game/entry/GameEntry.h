#pragma once

namespace platform {
class AssetLoader;
class ConfigStore;
class DataTableStore;
class Engine;
class EntityManager;
class EventBus;
class FormManager;
class HapticsDevice;
class Localization;
class PhysicsWorld;
class ProcedureManager;
class ReferencePool;
class SceneLoader;
class Settings;
class SoundPlayer;
class TweenManager;
class WallClock;
}  // namespace platform

namespace game {

class BuiltinDataComponent;
class HeartCompoment;
class LevelComponent;

/// The game's static access points to every facility and to its own three components.
/// They point at the instances that the composition root (GameApp) or a test creates and
/// installs, and are cleared when those go; calling one while nothing is installed is a
/// programming error (it aborts with a message).
class GameEntry {
 public:
  /// Everything the game reaches through GameEntry; none of it is owned here.
  struct Facilities {
    platform::Engine* engine = nullptr;
    platform::AssetLoader* resource = nullptr;
    platform::ReferencePool* referencePool = nullptr;
    platform::EventBus* event = nullptr;
    platform::ProcedureManager* procedure = nullptr;
    platform::EntityManager* entity = nullptr;
    platform::FormManager* ui = nullptr;
    platform::Settings* setting = nullptr;
    platform::ConfigStore* config = nullptr;
    platform::DataTableStore* dataTable = nullptr;
    platform::SceneLoader* scene = nullptr;
    platform::SoundPlayer* sound = nullptr;
    platform::HapticsDevice* haptics = nullptr;  ///< optional: null vibrates nothing
    platform::Localization* localization = nullptr;
    platform::TweenManager* tween = nullptr;
    platform::PhysicsWorld* physics = nullptr;
    platform::WallClock* wallClock = nullptr;
    BuiltinDataComponent* builtinData = nullptr;
    LevelComponent* level = nullptr;
    HeartCompoment* heart = nullptr;
  };

  /// Points the access points at these facilities (replacing any installed before).
  static void Install(const Facilities& facilities);
  static void Uninstall();
  static bool IsInstalled();

  static platform::Engine& Engine();
  static platform::AssetLoader& Resource();
  static platform::ReferencePool& ReferencePool();
  static platform::EventBus& Event();
  static platform::ProcedureManager& Procedure();
  static platform::EntityManager& Entity();
  static platform::FormManager& UI();
  static platform::Settings& Setting();
  static platform::ConfigStore& Config();
  static platform::DataTableStore& DataTable();
  static platform::SceneLoader& Scene();
  static platform::SoundPlayer& Sound();
  /// The vibration output, or null when the run has none.
  static platform::HapticsDevice* Haptics();
  static platform::Localization& Localization();
  static platform::TweenManager& Tween();
  static platform::PhysicsWorld& Physics();
  /// The local wall clock that hearts regenerate on.
  static platform::WallClock& WallClock();
  static BuiltinDataComponent& BuiltinData();
  static LevelComponent& Level();
  static HeartCompoment& Heart();

 private:
  static Facilities s_Facilities;
  static bool s_Installed;
};

}  // namespace game
