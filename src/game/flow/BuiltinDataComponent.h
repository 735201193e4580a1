#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
class Localization;
}

namespace game {

/// Graphics quality levels, fastest first.
enum class QualityLevelType {
  Fastest = 0,
  Fast = 1,
  Simple = 2,
  Good = 3,
  Beautiful = 4,
  Fantastic = 5
};

/// One known device and the quality it plays at.
struct DeviceModel {
  std::string m_DeviceName;
  std::string m_ModelName;
  QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

/// The shipped table of device models and their default quality.
class DeviceModelConfig {
 public:
  DeviceModelConfig() = default;
  explicit DeviceModelConfig(std::vector<DeviceModel> models) : m_DeviceModels(std::move(models)) {}
  /// The quality of the first model named exactly modelName, else Fastest.
  QualityLevelType GetDefaultQualityLevel(const std::string& modelName) const;
  const std::vector<DeviceModel>& DeviceModels() const { return m_DeviceModels; }

 private:
  std::vector<DeviceModel> m_DeviceModels;
};

/// Reads the device table: {"deviceModels": [{"deviceName", "modelName", "qualityLevel"}]}
/// (quality by name or number). On any problem, problem is set and an empty table returned.
DeviceModelConfig ReadDeviceModelConfig(const std::string& jsonText, std::string& problem);

/// The game's built-in data: the device table and the dictionary that ships inside the
/// program's own assets.
class BuiltinDataComponent {
 public:
  BuiltinDataComponent(DeviceModelConfig deviceModelConfig, std::string defaultDictionaryText,
                       std::string deviceModel)
      : m_DeviceModelConfig(std::move(deviceModelConfig)),
        m_DefaultDictionary(std::move(defaultDictionaryText)),
        m_DeviceModel(std::move(deviceModel)) {}
  /// As above, with the asset the dictionary text was read from, named by its messages.
  BuiltinDataComponent(DeviceModelConfig deviceModelConfig, std::string defaultDictionaryText,
                       std::string deviceModel, std::string defaultDictionaryAssetName)
      : BuiltinDataComponent(std::move(deviceModelConfig), std::move(defaultDictionaryText),
                             std::move(deviceModel)) {
    m_DefaultDictionaryAssetName = std::move(defaultDictionaryAssetName);
  }

  const DeviceModelConfig& GetDeviceModelConfig() const { return m_DeviceModelConfig; }
  /// The model string of the device the game runs on.
  const std::string& DeviceModel() const { return m_DeviceModel; }
  /// Hands the built-in dictionary to the localisation facility.
  void InitDefaultDictionary();

 private:
  DeviceModelConfig m_DeviceModelConfig;
  std::string m_DefaultDictionary;
  std::string m_DeviceModel;
  std::string m_DefaultDictionaryAssetName;
};

/// The user data of a dictionary parse: the asset the text came from, for its messages.
class DictionarySource final : public platform::Object {
 public:
  explicit DictionarySource(std::string assetName) : m_AssetName(std::move(assetName)) {}
  const std::string& AssetName() const { return m_AssetName; }

 private:
  std::string m_AssetName;
};

/// The game's dictionary format:
///   <Dictionaries><Dictionary Language="English"><String Key="k"
///   Value="v"/>…</Dictionary></Dictionaries>
class XmlLocalizationHelper {
 public:
  /// Adds the strings of the dictionary of the current language; false (with a warning)
  /// on a document that is not well-formed, nests its elements deeper than
  /// platform::kMaxXmlDepth, or holds a key the facility refuses. A DictionarySource as
  /// user data names the file in the warning.
  static bool ParseDictionary(platform::Localization& localization, const std::string& text,
                              const platform::UserData& userData);
};

}  // namespace game
