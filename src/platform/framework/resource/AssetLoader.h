#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

/// A loaded asset. The loader caches assets by name; they are read-only.
class AssetObject {
 public:
  virtual ~AssetObject() = default;
};

class TextAsset final : public AssetObject {
 public:
  explicit TextAsset(std::string text) : m_Text(std::move(text)) {}
  const std::string& Text() const { return m_Text; }

 private:
  std::string m_Text;
};

class BytesAsset final : public AssetObject {
 public:
  explicit BytesAsset(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<std::uint8_t> m_Bytes;
};

/// The text of a loaded asset: a text asset as it is, a bytes asset as its bytes. False
/// (text untouched) for any other kind of asset.
bool AssetText(const AssetObject* asset, std::string& text);
/// The file bytes of a bytes asset or an image asset (ImageAsset.h); null for any other
/// kind. Valid while the asset lives.
const std::vector<std::uint8_t>* AssetBytes(const AssetObject* asset);

/// An object template: a detached prototype tree, copied by World::Instantiate.
class TemplateAsset final : public AssetObject {
 public:
  explicit TemplateAsset(std::unique_ptr<GameObject> prototype)
      : m_Prototype(std::move(prototype)) {}
  const GameObject& Prototype() const { return *m_Prototype; }

 private:
  std::unique_ptr<GameObject> m_Prototype;
};

enum class LoadResourceStatus {
  Success,
  NotExist,
  NotReady,
  DependencyError,
  TypeError,
  AssetError
};
const char* ToString(LoadResourceStatus status);

struct LoadAssetCallbacks {
  std::function<void(const std::string& assetName, const std::shared_ptr<const AssetObject>& asset,
                     float durationSeconds, const UserData& userData)>
      success;
  std::function<void(const std::string& assetName, LoadResourceStatus status,
                     const std::string& errorMessage, const UserData& userData)>
      failure;
};

/// Turns a file's bytes into an asset; returns nullptr and sets error on bad content.
using AssetImporter = std::function<std::shared_ptr<const AssetObject>(
    const std::string& assetName, std::vector<std::uint8_t> bytes, std::string& error)>;

/// The largest file an asset may be (the shipped ones are far below it); a larger one is
/// refused before its bytes are read.
inline constexpr std::uintmax_t kMaxAssetBytes = std::uintmax_t{32} * 1024 * 1024;

/// Loads assets by name ("Assets/GameMain/…", relative to the asset root). A load
/// completes in the loader's update of a later frame, in request order, through one of
/// its callbacks. The importer is chosen by the longest registered name suffix.
class AssetLoader {
 public:
  explicit AssetLoader(std::filesystem::path root);

  const std::filesystem::path& Root() const { return m_Root; }
  void RegisterImporter(std::string suffix, AssetImporter importer);
  /// Text for .txt/.xml/.json/.csv names, templates for .template.json (read with the
  /// registry, which must outlive the loader), images for .png (ImageAsset.h), materials
  /// for .material.json (MaterialAsset.h), bytes for everything else.
  void RegisterDefaultImporters(const ComponentRegistry& registry);

  void LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks,
                 UserData userData = {});
  /// Loads at once, bypassing the frame delay (tools, tests, loaders of loaders).
  std::shared_ptr<const AssetObject> LoadNow(const std::string& assetName,
                                             LoadResourceStatus* status, std::string* error);
  bool HasAsset(const std::string& assetName) const;
  /// The size limit of one asset file, kMaxAssetBytes unless lowered (tests).
  void SetMaxAssetBytes(std::uintmax_t maxBytes) { m_MaxAssetBytes = maxBytes; }
  std::uintmax_t MaxAssetBytes() const { return m_MaxAssetBytes; }
  /// Requests waiting for a later update.
  std::size_t PendingCount() const { return m_Pending.size(); }
  /// The frame index of the latest Update; a load requested now completes in a later one.
  std::uint64_t CurrentFrame() const { return m_Frame; }

  /// Completes the loads requested before this frame; frameIndex grows by one a frame.
  void Update(std::uint64_t frameIndex);
  /// Drops every pending request without calling back.
  void CancelAll() { m_Pending.clear(); }
  void UnloadAll() { m_Cache.clear(); }

  /// Files that arrive after the start (the browser fetches some once the menu is up): a
  /// load of an asset for which this says true waits, in later updates, until it says
  /// false, and then reads the file as any other load.
  void SetStillArriving(std::function<bool(const std::string& assetName)> stillArriving) {
    m_StillArriving = std::move(stillArriving);
  }

  /// Asks for the packaged resources to be made ready; onReady runs in a later update.
  void InitResources(std::function<void()> onReady);
  const std::string& CurrentVariant() const { return m_Variant; }
  void SetCurrentVariant(std::string variant) { m_Variant = std::move(variant); }

 private:
  struct Request {
    std::string assetName;
    LoadAssetCallbacks callbacks;
    UserData userData;
    std::uint64_t frame;
  };
  /// A safe file path under the root, or empty for names that leave it.
  std::filesystem::path Resolve(const std::string& assetName) const;
  /// The bytes of an asset's file; false with status and error set when it is no regular
  /// file, is too large or does not read to its end.
  bool ReadAssetFile(const std::string& assetName, const std::filesystem::path& path,
                     std::vector<std::uint8_t>& bytes, LoadResourceStatus& status,
                     std::string& error) const;

  std::filesystem::path m_Root;
  std::vector<std::pair<std::string, AssetImporter>> m_Importers;
  std::map<std::string, std::shared_ptr<const AssetObject>, std::less<>> m_Cache;
  std::vector<Request> m_Pending;
  std::vector<std::function<void()>> m_InitWaiters;
  std::function<bool(const std::string&)> m_StillArriving;
  std::uint64_t m_Frame = 0;
  std::uintmax_t m_MaxAssetBytes = kMaxAssetBytes;
  std::string m_Variant;
};

}  // namespace platform
