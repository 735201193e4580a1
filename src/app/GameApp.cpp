/*
 * Puts one run of the game together and drives it. The constructor builds the framework first,
 * because the entry config, device table, dictionary and level files are all read through its
 * resource loader. From those it makes the game's components, publishes raw pointers to everything
 * through GameEntry, and registers data, UI and sound groups, frame hooks and procedures. The
 * launch procedure starts last. After that Tick passes each frame to the framework, and the two
 * queries at the end look only at the procedure that is current.
 */
#include "app/GameApp.h"

#include <memory>

#include "app/GameEntryConfig.h"
#include "game/data/AssetUtility.h"
#include "game/data/EntityTypeId.h"
#include "game/entry/GameEntry.h"
#include "game/flow/BuiltinDataComponent.h"
#include "game/flow/LaunchProcedures.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/DataTableExtension.h"
#include "game/level/EntityExtension.h"
#include "game/level/LevelComponent.h"
#include "game/progress/HeartCompoment.h"
#include "game/records/LevelDataReader.h"
#include "game/ui/FeedbackCues.h"
#include "game/ui/RegisterForms.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UGuiGroupHelper.h"
#include "platform/core/Log.h"
#include "platform/scene/Layers.h"

namespace game {

using platform::Log;

namespace {

constexpr const char* kEntryConfigAsset = "Assets/GameMain/Configs/GameEntry.json";

/// The text of an asset, or "" with the reason logged.
std::string ReadText(platform::AssetLoader& loader, const std::string& assetName, bool required) {
  // A failed load and an asset of another type take the same path, since dynamic_cast of null
  // gives null. An empty error text then tells the second case from the first.
  platform::LoadResourceStatus status{};
  std::string error;
  auto asset = loader.LoadNow(assetName, &status, &error);
  const auto* text = dynamic_cast<const platform::TextAsset*>(asset.get());
  if (!text) {
    // An optional asset fails silently here; the caller sees only the empty text.
    if (required)
      Log::Error("GameEntry: can not read '{0}': {1}", assetName,
                 error.empty() ? "not a text asset" : error);
    return {};
  }
  return text->Text();
}

/// The records of a level asset; on any problem none, with each problem added to problems
/// under the file's label ("Level catalogue 'Assets/GameMain/Levels/LevelData.json': ...").
template <typename T>
T ReadRecords(platform::AssetLoader& loader, const std::string& label, const std::string& assetName,
              ReadResult<T> (*read)(std::string_view), std::vector<std::string>& problems) {
  // Built once as a prefix, so that problems from both files can share one list and still say
  // where they came from.
  const std::string file = label + " '" + assetName + "': ";
  platform::LoadResourceStatus status{};
  std::string error;
  auto asset = loader.LoadNow(assetName, &status, &error);
  const auto* text = dynamic_cast<const platform::TextAsset*>(asset.get());
  if (!text) {
    problems.push_back(file + "can not be read: " + (error.empty() ? "not a text asset" : error));
    return T{};
  }
  ReadResult<T> result = read(text->Text());
  for (const auto& problem : result.problems) problems.push_back(file + problem);
  // The problems are passed on whatever the result, but the value is touched only when Ok() holds;
  // otherwise the caller gets an empty T.
  return result.Ok() ? std::move(*result.value) : T{};
}

void DefineLayers() {
  platform::Layers::Define(8, "Seat");
  platform::Layers::Define(9, "Customer");
}

}  // namespace

GameApp::GameApp(GameAppOptions options) {
  // These three act on static state that outlives a GameApp, so each new run sets it again before
  // anything is created.
  DefineLayers();
  EntityExtension::ResetSerialId();
  SoundExtension::Reset();

  platform::FrameworkOptions frameworkOptions;
  frameworkOptions.assetRoot = options.assetRoot;
  frameworkOptions.settingsPath = options.settingsPath;
  frameworkOptions.backend = std::move(options.backend);
  frameworkOptions.audioDevice = std::move(options.audioDevice);
  // The app keeps the haptics device itself instead of handing it to the framework, so its update
  // hook below has to drive it.
  m_Haptics = options.haptics ? std::move(options.haptics)
                              : std::make_unique<platform::RecordingHapticsDevice>();
  frameworkOptions.wallClock = std::move(options.wallClock);
  frameworkOptions.systemLanguage = options.systemLanguage;
  m_Framework = std::make_unique<platform::Framework>(std::move(frameworkOptions));
  platform::Framework& fw = *m_Framework;

  // The values set on the entry object, and the editor-authored assets they name.
  std::vector<std::string> problems;
  // A missing file is no dead end: ReadText logs it and returns "", the reader adds "not a JSON
  // object", and the run goes on with the defaults.
  GameEntryConfig config =
      ReadGameEntryConfig(ReadText(fw.Resource(), kEntryConfigAsset, true), problems);
  for (const auto& problem : problems) Log::Error("{0}", problem);
  // Applied after the file is read, so the option wins over the shipped value, and before
  // LevelComponent takes the number.
  if (options.testLevelNum) config.TestLevelNum = *options.testLevelNum;

  std::string deviceProblem;
  DeviceModelConfig devices =
      ReadDeviceModelConfig(ReadText(fw.Resource(), config.DeviceModelConfig, true), deviceProblem);
  if (!deviceProblem.empty())
    Log::Error("GameEntry: device table '{0}': {1}", config.DeviceModelConfig, deviceProblem);
  // The dictionary is read as not required, so a missing one reaches the component as empty text
  // without an error line here.
  m_BuiltinData = std::make_unique<BuiltinDataComponent>(
      std::move(devices), ReadText(fw.Resource(), config.DefaultDictionary, false),
      options.deviceModel, config.DefaultDictionary);
  // What is wrong with the level files is reported by the loading procedure, which stops
  // there: a game without its levels must not take a heart for an empty bus.
  const std::string levelDataAsset = AssetUtility::GetLevelAsset(config.LevelData);
  // Filled by both reads below, catalogue first, and handed to LevelComponent instead of being
  // logged here.
  std::vector<std::string> levelProblems;
  LevelData levels = ReadRecords<LevelData>(fw.Resource(), "Level catalogue", levelDataAsset,
                                            &ReadLevelData, levelProblems);
  CustomerConfigs looks = ReadRecords<CustomerConfigs>(
      fw.Resource(), "Passenger looks", AssetUtility::GetLevelAsset(config.CustomerConfigs),
      &ReadCustomerConfigs, levelProblems);
  m_Level =
      std::make_unique<LevelComponent>(std::move(levels), std::move(looks), config.TestLevelNum,
                                       levelDataAsset, std::move(levelProblems));
  m_Heart = std::make_unique<HeartCompoment>(fw.Setting(), fw.GetWallClock(), config.MaxHeartNum,
                                             config.OneHeartRecoverTime);

  // Plain pointers without ownership: the framework and the members of this object must outlive
  // their use through GameEntry.
  GameEntry::Facilities facilities;
  facilities.engine = &fw.GetEngine();
  facilities.resource = &fw.Resource();
  facilities.referencePool = &fw.Pool();
  facilities.event = &fw.Event();
  facilities.procedure = &fw.Procedure();
  facilities.entity = &fw.Entity();
  facilities.ui = &fw.UI();
  facilities.setting = &fw.Setting();
  facilities.config = &fw.Config();
  facilities.dataTable = &fw.DataTable();
  facilities.scene = &fw.Scene();
  facilities.sound = &fw.Sound();
  facilities.haptics = m_Haptics.get();
  facilities.localization = &fw.GetLocalization();
  facilities.tween = &fw.Tween();
  facilities.physics = &fw.Physics();
  facilities.wallClock = &fw.GetWallClock();
  facilities.builtinData = m_BuiltinData.get();
  facilities.level = m_Level.get();
  facilities.heart = m_Heart.get();
  GameEntry::Install(facilities);

  // The registrations from here on must come before StartProcedure, so that the procedures find
  // row types, parser, forms and groups in place.
  DataTableExtension::RegisterRowTypes(fw.DataTable());
  fw.GetLocalization().SetDataParser(&XmlLocalizationHelper::ParseDictionary);

  for (std::string_view group : kEntityGroupNames) fw.Entity().AddEntityGroup(group, 64);
  RegisterForms(fw.UI(), fw.GetEngine().Components());
  fw.UI().AddUIGroup("Default", 0, std::make_unique<UGuiGroupHelper>());
  fw.UI().AddUIGroup("Tips", 1, std::make_unique<UGuiGroupHelper>());
  // Two music agents, so that the old music can fade out while the new one fades in.
  fw.Sound().AddSoundGroup("Music", false, false, 1.0f, 2);
  // The last argument is the number of agents here too: eight for "Sound", four for "UISound".
  fw.Sound().AddSoundGroup("Sound", false, false, 1.0f, 8);
  fw.Sound().AddSoundGroup("UISound", false, false, 1.0f, 4);

  // Hearts regenerate in every state of the game, once a frame; one that comes while the
  // game runs is heard.
  fw.AddUpdateHook([this](float, float realElapseSeconds) {
    // The count is compared around the check to notice a gain. Going from 3 to 5 in one check
    // plays one cue, not two, and a heart gained outside ProcedureMain is counted without a cue.
    const int before = m_Heart->GetHeartNum();
    m_Heart->CheckHeartIsCanAdd();
    if (m_Heart->GetHeartNum() > before && m_Framework->Procedure().IsCurrent<ProcedureMain>())
      FeedbackCues::Play(Cue::HeartGained);
    m_Haptics->Update(realElapseSeconds);
  });
  // A level's build is judged after the frame's entity shows, before anything else acts.
  fw.AddUpdateHook([&fw](float, float) {
    // The capture refers to the framework object, not to the constructor's local name, so it stays
    // valid for as long as the framework that holds the hook.
    if (fw.Procedure().IsCurrent<ProcedureGame>())
      fw.Procedure().GetProcedure<ProcedureGame>()->CheckLevelBuild();
  });

  fw.Procedure().Initialize(
      {std::make_shared<ProcedureLaunch>(), std::make_shared<ProcedureSplash>(),
       std::make_shared<ProcedureCheckVersion>(), std::make_shared<ProcedurePreload>(),
       std::make_shared<ProcedureChangeScene>(), std::make_shared<ProcedureMain>(),
       std::make_shared<ProcedureGame>()});
  fw.Procedure().StartProcedure<ProcedureLaunch>();
}

GameApp::~GameApp() {
  // The framework goes first, while the access points and the game's components still exist for
  // anything its shutdown reaches. The components themselves are destroyed after this body, when
  // GameEntry no longer points to them.
  m_Framework.reset();
  GameEntry::Uninstall();
}

void GameApp::Tick(float realDeltaSeconds) { m_Framework->Tick(realDeltaSeconds); }

std::string_view GameApp::CurrentProcedureName() const {
  // There may be no current procedure, which gives an empty view. Callers that keep the name
  // should copy it, as HeadlessSession::Procedure does.
  const platform::ProcedureBase* current = m_Framework->Procedure().CurrentProcedure();
  return current ? current->Name() : std::string_view();
}

std::string GameApp::BlockingLoadError() const {
  // Only the preload, scene change and menu procedures carry a load error. With another procedure
  // current, or none, every cast gives null and the result is "".
  const platform::ProcedureBase* current = m_Framework->Procedure().CurrentProcedure();
  if (const auto* preload = dynamic_cast<const ProcedurePreload*>(current))
    return preload->LoadError();
  if (const auto* change = dynamic_cast<const ProcedureChangeScene*>(current))
    return change->LoadError();
  if (const auto* menu = dynamic_cast<const ProcedureMain*>(current)) return menu->LoadError();
  return {};
}

}  // namespace game
