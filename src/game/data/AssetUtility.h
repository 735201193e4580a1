#pragma once

#include <string>
#include <string_view>

namespace game {

/// Asset paths, one rule per kind of asset. Each takes an asset name as the data tables
/// and level assets write it and gives its path under the asset root.
class AssetUtility {
 public:
  AssetUtility() = delete;

  /// "Assets/GameMain/Configs/{0}.txt"
  static std::string GetConfigAsset(std::string_view assetName);
  /// "Assets/GameMain/DataTables/{0}.txt"
  static std::string GetDataTableAsset(std::string_view assetName);
  /// "Assets/GameMain/Localization/{0}/Dictionaries/{1}.xml" with {0} the current language.
  static std::string GetDictionaryAsset(std::string_view language, std::string_view assetName);
  /// "Assets/GameMain/Localization/{0}/Fonts/{1}.ttf" with {0} the current language.
  static std::string GetFontAsset(std::string_view language, std::string_view assetName);
  /// "Assets/GameMain/Scenes/{0}.scene.json"
  static std::string GetSceneAsset(std::string_view assetName);
  /// "Assets/GameMain/Music/{0}.mp3"
  static std::string GetMusicAsset(std::string_view assetName);
  /// "Assets/GameMain/Sounds/{0}.ogg"
  static std::string GetSoundAsset(std::string_view assetName);
  /// "Assets/GameMain/Entities/{0}.template.json"
  static std::string GetEntityAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UIForms/{0}.template.json"
  static std::string GetUIFormAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UIItems/{0}.template.json"
  static std::string GetUIItemAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UISprites/{0}.png"
  static std::string GetUISpriteAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UISounds/{0}.ogg"
  static std::string GetUISoundAsset(std::string_view assetName);
  /// "Assets/GameMain/Levels/{0}.json": the level catalogue ("LevelData") and the passenger
  /// looks ("CustomerConfigs").
  static std::string GetLevelAsset(std::string_view assetName);
  /// "Assets/GameMain/Materials/{0}.material.json": a passenger look's material.
  static std::string GetMaterialAsset(std::string_view assetName);
};

}  // namespace game
