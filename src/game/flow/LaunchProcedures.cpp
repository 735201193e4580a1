/*
 * Takes the game from start-up to its first scene change through a chain of procedures: launch,
 * splash, version check, preload, then ProcedureChangeScene. Launch applies the stored settings at
 * once in OnEnter, while the version check and the preload start work there and wait for events.
 * Their handlers record results in member flags, and OnUpdate polls those flags and makes the
 * state change. Each of these two subscribes before it starts its work and unsubscribes the same
 * handlers in OnLeave. A failed load or a bad level catalogue keeps the chain in the preload, with
 * the reason in m_LoadError.
 */
#include "game/flow/LaunchProcedures.h"

#include <fmt/format.h>

#include "game/data/DRSeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/BuiltinDataComponent.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/level/ConfigExtension.h"
#include "game/level/DataTableExtension.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "game/ui/MenuNotices.h"
#include "game/ui/SoundExtension.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/localization/Localization.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/runtime/FrameworkEvents.h"
#include "platform/framework/settings/Settings.h"

namespace game {

using platform::Language;
using platform::Log;

// ---------------------------------------------------------------- ProcedureLaunch

namespace {

// Tells the player, once, when the saved progress did not load as it was saved.
void PostSettingsLoadNotice(const platform::SettingsLoadReport& report) {
  using Kind = platform::SettingsLoadReport::Kind;
  // For a restored save, an empty path means the last save was missing, and a path means it was
  // found but damaged.
  const std::string where = report.damagedPath.string();
  switch (report.kind) {
    case Kind::Loaded:
      return;
    case Kind::RestoredFromPrevious:
      MenuNotices::Post(where.empty()
                            ? "Your last save was missing. We restored the one before it."
                            : "Your last save was damaged. We restored the one before it.");
      return;
    case Kind::StartedFromDefaults:
      MenuNotices::Post(fmt::format(
          "Your save was damaged and could not be restored. It is kept in {0}.", where));
      return;
    case Kind::Unreadable:
      MenuNotices::Post(fmt::format(
          "Your save could not be read. It is kept in {0}; this session will not save.", where));
      return;
  }
}

}  // namespace

// The order matters: the language has to be settled before the variant is derived from it and
// before the dictionary is parsed, since parsing picks the entries of the current language.
void ProcedureLaunch::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  PostSettingsLoadNotice(GameEntry::Setting().LoadReport());
  InitLanguageSettings();
  InitCurrentVariant();
  InitSoundSettings();
  GameEntry::BuiltinData().InitDefaultDictionary();
  InitLevelSettings();
}

// OnEnter has done all the work by the time it returns, so the first update can move on without
// waiting.
void ProcedureLaunch::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                               float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  ChangeState<ProcedureSplash>(owner);
}

// A stored language name replaces the facility's current language if it can be parsed; an empty or
// unknown name leaves that language standing. A result outside the four supported languages
// becomes English.
void ProcedureLaunch::InitLanguageSettings() {
  // There is no editor here, so the editor-resource language never applies.
  auto& localization = GameEntry::Localization();
  auto& settings = GameEntry::Setting();
  Language language = localization.Language();
  const std::string stored = settings.GetString(Constant::Setting::Language);
  if (!stored.empty()) {
    if (auto parsed = platform::LanguageFromName(stored)) language = *parsed;
  }
  if (language != Language::English && language != Language::ChineseSimplified &&
      language != Language::ChineseTraditional && language != Language::Korean) {
    // The fallback is also stored, so the next launch reads English straight from the settings. A
    // supported language is not written back.
    language = Language::English;
    settings.SetString(Constant::Setting::Language, "English");
    settings.Save();
  }
  localization.SetLanguage(language);
  Log::Info("Init language settings complete, current language is '{0}'.",
            platform::ToName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
  // These four cases match the languages InitLanguageSettings lets through, so a newly supported
  // language needs a case here too; without one it would get "zh-cn".
  const char* variant = "zh-cn";
  switch (GameEntry::Localization().Language()) {
    case Language::English:
      variant = "en-us";
      break;
    case Language::ChineseSimplified:
      variant = "zh-cn";
      break;
    case Language::ChineseTraditional:
      variant = "zh-tw";
      break;
    case Language::Korean:
      variant = "ko-kr";
      break;
    default:
      variant = "zh-cn";
      break;
  }
  // Launch comes before ProcedureCheckVersion, so the variant is already set when InitResources is
  // called.
  GameEntry::Resource().SetCurrentVariant(variant);
  Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitSoundSettings() {
  auto& settings = GameEntry::Setting();
  struct Group {
    const char* name;
    float defaultVolume;
  };
  // The defaults apply to a group with no stored value: every group starts unmuted, Music at
  // volume 0.3 and the other two at 1.0.
  for (const Group& group : {Group{"Music", 0.3f}, Group{"Sound", 1.0f}, Group{"UISound", 1.0f}}) {
    SoundExtension::Mute(GameEntry::Sound(), group.name,
                         settings.GetBool(Constant::Setting::SoundGroupMutedKey(group.name), false),
                         false);
    SoundExtension::SetVolume(
        GameEntry::Sound(), group.name,
        settings.GetFloat(Constant::Setting::SoundGroupVolumeKey(group.name), group.defaultVolume),
        false);
  }
  // One write for all the groups rather than one per setting.
  settings.Save();
  Log::Info("Init sound settings complete.");
}

// A test level of 1 or more overwrites the player's current level number, while 0 or less leaves
// the saved progress alone. With 12, the game carries on as if level 12 had been reached.
void ProcedureLaunch::InitLevelSettings() {
  const int testLevel = GameEntry::Level().TestLevelNum();
  if (testLevel >= 1) GameEntry::Setting().SetInt(Constant::Setting::CurrentLevelNum, testLevel);
}

// ---------------------------------------------------------------- ProcedureSplash

void ProcedureSplash::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                               float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // The editor-resource mode only exists in an authoring tool; the game always checks.
  ChangeState<ProcedureCheckVersion>(owner);
}

// ---------------------------------------------------------------- ProcedureCheckVersion

void ProcedureCheckVersion::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // Cleared on each entry, so a completion from an earlier stay can not let this one pass at once.
  m_ResourceInitComplete = false;
  // Subscribed before InitResources is called, so the completion is not missed even if the
  // callback runs during that call.
  GameEntry::Event().Subscribe<&ProcedureCheckVersion::OnResourceInitComplete>(
      platform::ResourceInitCompleteEventArgs::EventId, this);
  auto& events = GameEntry::Event();
  // The callback captures the event bus and not this procedure, so it does not touch the procedure
  // if it runs late; the bus does have to outlive it.
  GameEntry::Resource().InitResources([&events] {
    events.Fire(nullptr, platform::ResourceInitCompleteEventArgs::Create(events.Pool()));
  });
}

void ProcedureCheckVersion::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                                     float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (m_ResourceInitComplete) ChangeState<ProcedurePreload>(owner);
}

void ProcedureCheckVersion::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  GameEntry::Event().Unsubscribe<&ProcedureCheckVersion::OnResourceInitComplete>(
      platform::ResourceInitCompleteEventArgs::EventId, this);
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureCheckVersion::OnResourceInitComplete(platform::Object*,
                                                   const platform::GameEventArgs&) {
  // Just records the result; the state change waits for OnUpdate, which has the owner it needs.
  m_ResourceInitComplete = true;
  Log::Info("Init resource complete.");
}

// ---------------------------------------------------------------- ProcedurePreload

void ProcedurePreload::OnEnter(platform::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  auto& events = GameEntry::Event();
  // All four handlers are in place before the first request below, so a result that arrives early
  // is still seen.
  events.Subscribe<&ProcedurePreload::OnLoadConfigSuccess>(
      platform::LoadConfigSuccessEventArgs::EventId, this);
  events.Subscribe<&ProcedurePreload::OnLoadConfigFailure>(
      platform::LoadConfigFailureEventArgs::EventId, this);
  events.Subscribe<&ProcedurePreload::OnLoadDataTableSuccess>(
      platform::LoadDataTableSuccessEventArgs::EventId, this);
  events.Subscribe<&ProcedurePreload::OnLoadDataTableFailure>(
      platform::LoadDataTableFailureEventArgs::EventId, this);
  // Forgets the results of an earlier stay; an old error would otherwise block OnUpdate even after
  // every load had succeeded.
  m_LoadedFlag.clear();
  m_LoadError.clear();

  LoadConfig("DefaultConfig");
  for (const char* table : {"Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "UISprite",
                            "SeatPanel", "UIItem"})
    LoadDataTable(table);
}

void ProcedurePreload::OnUpdate(platform::ProcedureOwner& owner, float elapseSeconds,
                                float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // A failed load leaves its flag false, so this return then holds the game here on every update.
  for (const auto& [name, loaded] : m_LoadedFlag)
    if (!loaded) return;
  // The error is tested first so that a failed catalogue check is not repeated: it sets
  // m_LoadError, and later updates stop before checking and logging again.
  if (!m_LoadError.empty() || !CheckLevelCatalogue()) return;
  // Config values can be read now that the load flags are all true. The scene id is stored before
  // the state change so that it is in place when the next procedure is entered.
  owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
  ChangeState<ProcedureChangeScene>(owner);
}

void ProcedurePreload::OnLeave(platform::ProcedureOwner& owner, bool isShutdown) {
  auto& events = GameEntry::Event();
  events.Unsubscribe<&ProcedurePreload::OnLoadConfigSuccess>(
      platform::LoadConfigSuccessEventArgs::EventId, this);
  events.Unsubscribe<&ProcedurePreload::OnLoadConfigFailure>(
      platform::LoadConfigFailureEventArgs::EventId, this);
  events.Unsubscribe<&ProcedurePreload::OnLoadDataTableSuccess>(
      platform::LoadDataTableSuccessEventArgs::EventId, this);
  events.Unsubscribe<&ProcedurePreload::OnLoadDataTableFailure>(
      platform::LoadDataTableFailureEventArgs::EventId, this);
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
  // The flag is entered before the request is made; the other way round, a success reported during
  // the call would be overwritten with false. The prefix keeps a config and a table of the same
  // name apart, as in "Config.Scene" and "DataTable.Scene".
  m_LoadedFlag["Config." + configName] = false;
  // The procedure passes itself as request data, by which MineOrNull later recognises its own
  // results. shared_from_this requires the procedure to be held by a shared pointer.
  ConfigExtension::LoadConfig(GameEntry::Config(), configName, shared_from_this());
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
  m_LoadedFlag["DataTable." + dataTableName] = false;
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, shared_from_this());
}

bool ProcedurePreload::CheckLevelCatalogue() {
  const auto* layouts = GameEntry::DataTable().GetDataTable<DRSeatPanel>();
  // If the layout table is absent, the lookup answers null for every row instead of dereferencing
  // a null table.
  const std::vector<std::string> problems = GameEntry::Level().CatalogueProblems(
      [layouts](int rowId) { return layouts ? layouts->GetDataRow(rowId) : nullptr; });
  if (problems.empty()) {
    Log::Info("Level catalogue OK: {0} levels.", GameEntry::Level().LevelCount());
    return true;
  }
  for (const std::string& problem : problems) Log::Error("{0}", problem);
  m_LoadError = problems.front();
  // The list is not empty here, so the subtraction can not wrap around. One problem adds nothing,
  // two add "(and 1 more problem in the log)" and three add "(and 2 more problems in the log)".
  if (const std::size_t more = problems.size() - 1; more > 0)
    m_LoadError +=
        fmt::format(" (and {0} more {1} in the log)", more, more == 1 ? "problem" : "problems");
  return false;
}

namespace {
// Filters load events down to those this procedure asked for: the bus can also carry results of
// other requesters, whose request data is a different object. Returns null for those and for
// arguments of another type, and the handlers then ignore the event.
const platform::LoadAssetResultEventArgs* MineOrNull(const platform::GameEventArgs& e,
                                                     const platform::Object* self) {
  const auto* args = dynamic_cast<const platform::LoadAssetResultEventArgs*>(&e);
  return args && args->RequestData.get() == self ? args : nullptr;
}
}  // namespace

void ProcedurePreload::OnLoadConfigSuccess(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = MineOrNull(e, this);
  if (!args) return;
  // The key has to be built exactly as in LoadConfig; a different spelling would add a new entry
  // and leave the awaited one false for good.
  m_LoadedFlag["Config." + args->Name] = true;
  Log::Info("Load config '{0}' OK.", args->Name);
}

void ProcedurePreload::OnLoadConfigFailure(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = MineOrNull(e, this);
  if (!args) return;
  Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.", args->Name,
             args->AssetName, args->ErrorMessage);
  // Keeps the first error for display; later ones go to the log alone. The flag is left false,
  // which is what stops OnUpdate from moving on.
  if (m_LoadError.empty()) m_LoadError = "Config '" + args->Name + "': " + args->ErrorMessage;
}

void ProcedurePreload::OnLoadDataTableSuccess(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = MineOrNull(e, this);
  if (!args) return;
  // Uses the same key as LoadDataTable, so a loaded "Scene" table sets "DataTable.Scene".
  m_LoadedFlag["DataTable." + args->Name] = true;
  Log::Info("Load data table '{0}' OK.", args->Name);
}

void ProcedurePreload::OnLoadDataTableFailure(platform::Object*, const platform::GameEventArgs& e) {
  const auto* args = MineOrNull(e, this);
  if (!args) return;
  Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.", args->Name,
             args->AssetName, args->ErrorMessage);
  // Shares m_LoadError with the config handler, so whichever failure arrives first is the one
  // shown.
  if (m_LoadError.empty()) m_LoadError = "Data table '" + args->Name + "': " + args->ErrorMessage;
}

}  // namespace game
