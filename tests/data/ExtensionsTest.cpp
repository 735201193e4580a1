/*
 * Tests the game's extension functions for tables, configs, entities and sound against real
 * platform objects, without an audio device. The fixture builds these facilities, installs them in
 * GameEntry and records load results and log messages. Tables come from the repository, while
 * settings go to a temporary directory. Each test then calls an extension and looks for its effect
 * in the facility behind it, in the log or in the saved settings file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "game/level/DataTableExtension.h"
#include "game/level/EntityExtension.h"
#include "game/progress/Constant.h"
#include "game/ui/SoundExtension.h"
#include "platform/core/Log.h"
#include "platform/framework/config/ConfigStore.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "platform/framework/sound/SoundPlayer.h"
#include "platform/scene/World.h"
#include "support/RepoPaths.h"

using namespace game;
using platform::LogLevel;

namespace {

/// The facilities the extensions reach through GameEntry, on the shipped assets.
struct ExtensionFixture : ::testing::Test {
  // Declaration order matters: tables, config, sound and entities take references to members above
  // them, and destruction runs in reverse, so what they refer to outlives them.
  test_support::TempDir dir;
  platform::AssetLoader loader{test_support::RepoRoot()};
  platform::DataTableStore tables{loader};
  platform::ConfigStore config{loader};
  platform::JsonSettingsStore settings{dir.Path() / "settings.json"};
  platform::HeadlessAudioDevice audio;
  platform::SoundPlayer sound{loader, audio};
  platform::World world;
  platform::EntityManager entities{world, loader};
  // Exists before the constructor body runs, so a warning logged during setup would also show up
  // in the exact lists the tests compare.
  platform::CapturingLogSink log;
  std::vector<std::string> loaded, failed;
  std::uint64_t frame = 0;

  ExtensionFixture() {
    GameEntry::Facilities facilities;
    facilities.resource = &loader;
    facilities.dataTable = &tables;
    facilities.config = &config;
    facilities.setting = &settings;
    facilities.sound = &sound;
    facilities.entity = &entities;
    // GameEntry gets pointers to members of this fixture, so the installation must not last longer
    // than the fixture.
    GameEntry::Install(facilities);
    DataTableExtension::RegisterRowTypes(tables);
    tables.SetLoadSuccessCallback(
        [this](const std::string& name, const std::string& path, float, const auto&) {
          loaded.push_back(name + " from " + path);
        });
    tables.SetLoadFailureCallback([this](const std::string& name, const std::string&,
                                         const std::string& error,
                                         const auto&) { failed.push_back(name + ": " + error); });
    // The one group the tests can address; "Voices" is unknown because it is not added.
    sound.AddSoundGroup("Music", false, false, 1.0f, 2);
  }
  // A destructor body runs before the members are destroyed, so the facilities still exist during
  // Uninstall.
  ~ExtensionFixture() override { GameEntry::Uninstall(); }
  void Frame() { loader.Update(++frame); }
};

}  // namespace

TEST_F(ExtensionFixture, LoadsATableByNameWithItsRowClassFromItsPath) {
  DataTableExtension::LoadDataTable(tables, "UIForm", nullptr);
  Frame();
  // The path is derived from the name: "UIForm" becomes UIForm.txt in the DataTables directory,
  // and its row class is DRUIForm.
  ASSERT_EQ(loaded, std::vector<std::string>{"UIForm from Assets/GameMain/DataTables/UIForm.txt"});
  const auto* table = tables.GetDataTable<DRUIForm>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetDataRow(14)->AssetName(), "PauseForm");
}

TEST_F(ExtensionFixture, RefusesBadTableNamesWithTheirWarnings) {
  // The first two names are refused for their form: one is empty, the other has two underscores.
  // "Nothing" is well formed, but no class DRNothing is registered.
  DataTableExtension::LoadDataTable(tables, "", nullptr);
  DataTableExtension::LoadDataTable(tables, "UI_Form_Extra", nullptr);
  DataTableExtension::LoadDataTable(tables, "Nothing", nullptr);
  Frame();
  // Refused names start no load, so the update above has nothing to report.
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Data table name is invalid.", "Data table name is invalid.",
                                      "Can not get data row type with class name 'DRNothing'."}));
}

TEST_F(ExtensionFixture, ConfigNameMustNotBeEmpty) {
  ConfigExtension::LoadConfig(config, "", nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Config name is invalid."));
}

TEST_F(ExtensionFixture, SerialIdsCountDownFromMinusOneAndAreNeverReused) {
  // The counter is not part of the fixture, so an earlier test may have moved it; the reset makes
  // -1 the first Id.
  EntityExtension::ResetSerialId();
  EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
  EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
  EXPECT_EQ(EntityExtension::GenerateSerialId(), -3);
}

TEST_F(ExtensionFixture, MuteAndVolumeReachTheGroupAndTheStoredKeys) {
  SoundExtension::Mute(sound, "Music", true);
  SoundExtension::SetVolume(sound, "Music", 0.25f);
  EXPECT_TRUE(sound.GetSoundGroup("Music")->Mute());
  EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->Volume(), 0.25f);
  // Both save at once: a fresh store reads them back from the file.
  platform::JsonSettingsStore reread(dir.Path() / "settings.json");
  ASSERT_TRUE(reread.Load());
  // The defaults, false and 1, differ from the values stored, so a missing key would fail both
  // checks.
  EXPECT_TRUE(reread.GetBool(Constant::Setting::MusicMuted, false));
  EXPECT_FLOAT_EQ(reread.GetFloat(Constant::Setting::MusicVolume, 1.0f), 0.25f);
}

TEST_F(ExtensionFixture, UnknownSoundGroupsOnlyWarn) {
  SoundExtension::Mute(sound, "", true);
  SoundExtension::SetVolume(sound, "Voices", 0.5f);
  EXPECT_EQ(
      log.Messages(LogLevel::Warning),
      (std::vector<std::string>{"Sound group is invalid.", "Sound group 'Voices' is invalid."}));
  // The refusal happens before anything is stored, so no setting is created for an unknown group.
  EXPECT_FALSE(settings.HasSetting("Setting.VoicesVolume"));
}
