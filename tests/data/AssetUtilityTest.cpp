/*
 * Checks the project paths built for the different kinds of asset. A table pairs an AssetUtility
 * call with the exact path expected of it, and a single loop runs and compares them, so covering
 * another kind takes just one more row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/data/AssetUtility.h"

namespace game {
namespace {

TEST(AssetUtility, EachKindOfAssetHasItsFolderAndExtension) {
  struct Case {
    // The helpers take one or two arguments, so each call is wrapped in a function without
    // parameters that the loop can run alike.
    std::function<std::string()> path;
    const char* expected;
  };
  // Dictionaries and fonts put the language before the kind's folder. Scenes, templates and
  // materials carry a double extension such as .scene.json, while level data is plain .json.
  const Case cases[] = {
      {[] { return AssetUtility::GetConfigAsset("DefaultConfig"); },
       "Assets/GameMain/Configs/DefaultConfig.txt"},
      {[] { return AssetUtility::GetDataTableAsset("UIForm"); },
       "Assets/GameMain/DataTables/UIForm.txt"},
      {[] { return AssetUtility::GetDictionaryAsset("English", "Default"); },
       "Assets/GameMain/Localization/English/Dictionaries/Default.xml"},
      {[] { return AssetUtility::GetFontAsset("Korean", "MainFont"); },
       "Assets/GameMain/Localization/Korean/Fonts/MainFont.ttf"},
      {[] { return AssetUtility::GetSceneAsset("Menu"); },
       "Assets/GameMain/Scenes/Menu.scene.json"},
      {[] { return AssetUtility::GetMusicAsset("MenuLoop"); },
       "Assets/GameMain/Music/MenuLoop.mp3"},
      {[] { return AssetUtility::GetSoundAsset("click"); }, "Assets/GameMain/Sounds/click.ogg"},
      {[] { return AssetUtility::GetEntityAsset("Seat"); },
       "Assets/GameMain/Entities/Seat.template.json"},
      {[] { return AssetUtility::GetUIFormAsset("MainForm"); },
       "Assets/GameMain/UI/UIForms/MainForm.template.json"},
      {[] { return AssetUtility::GetUIItemAsset("LevelItem"); },
       "Assets/GameMain/UI/UIItems/LevelItem.template.json"},
      {[] { return AssetUtility::GetUISpriteAsset("BtnOpen"); },
       "Assets/GameMain/UI/UISprites/BtnOpen.png"},
      {[] { return AssetUtility::GetUISoundAsset("ButtonClick"); },
       "Assets/GameMain/UI/UISounds/ButtonClick.ogg"},
      {[] { return AssetUtility::GetLevelAsset("LevelData"); },
       "Assets/GameMain/Levels/LevelData.json"},
      {[] { return AssetUtility::GetMaterialAsset("Passenger1_0"); },
       "Assets/GameMain/Materials/Passenger1_0.material.json"},
  };
  // Compared by content, as path() returns a std::string; a mismatch does not stop the later rows.
  for (const Case& c : cases) EXPECT_EQ(c.path(), c.expected);
}

}  // namespace
}  // namespace game
