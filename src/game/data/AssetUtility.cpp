/*
 * Builds each path by placing the caller's name in a fixed pattern for its kind of asset. The
 * functions keep no state and check neither the name nor whether the asset exists, so an empty
 * name still yields a path.
 */
#include "game/data/AssetUtility.h"

#include <fmt/format.h>

#include "platform/scene/Template.h"

namespace game {

// The name comes without folder or extension: "Default" gives
// "Assets/GameMain/Configs/Default.txt".
std::string AssetUtility::GetConfigAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/Configs/{0}.txt", assetName);
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/DataTables/{0}.txt", assetName);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view language,
                                             std::string_view assetName) {
  // Language comes first. Both arguments have the same type, so swapping them compiles and yields
  // a wrong path.
  return fmt::format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.xml", language, assetName);
}

std::string AssetUtility::GetFontAsset(std::string_view language, std::string_view assetName) {
  return fmt::format("Assets/GameMain/Localization/{0}/Fonts/{1}.ttf", language, assetName);
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
  // The extension comes from the platform constant, so scene paths follow any change to it.
  return fmt::format("Assets/GameMain/Scenes/{0}{1}", assetName, platform::kSceneExtension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/Music/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
  // The extension is fixed by kind: the same name ends in .ogg here and in .mp3 from
  // GetMusicAsset.
  return fmt::format("Assets/GameMain/Sounds/{0}.ogg", assetName);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
  // Entities, UI forms and UI items share this extension constant; only their folders differ.
  return fmt::format("Assets/GameMain/Entities/{0}{1}", assetName, platform::kTemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/UI/UIForms/{0}{1}", assetName, platform::kTemplateExtension);
}

std::string AssetUtility::GetUIItemAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/UI/UIItems/{0}{1}", assetName, platform::kTemplateExtension);
}

std::string AssetUtility::GetUISpriteAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/UI/UISprites/{0}.png", assetName);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/UI/UISounds/{0}.ogg", assetName);
}

std::string AssetUtility::GetLevelAsset(std::string_view assetName) {
  return fmt::format("Assets/GameMain/Levels/{0}.json", assetName);
}

std::string AssetUtility::GetMaterialAsset(std::string_view assetName) {
  // The double extension is added here, so a name that already carries it would get it twice.
  return fmt::format("Assets/GameMain/Materials/{0}.material.json", assetName);
}

}  // namespace game
