/*
 * Turns asset names into shared, read-only objects and keeps them in a cache by name. LoadAsset
 * only queues a request with the current frame stamped on it; Update later takes out the requests
 * of earlier frames and runs them through LoadNow, which does the work: cache, path check, file
 * read, importer, cache entry. A failed load leaves no cache entry, so asking again reads the file
 * again. Importers are looked up at load time, so they have to be registered before the first load
 * of a name they should handle.
 */
#include "platform/framework/resource/AssetLoader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>

#include "platform/core/FileRead.h"
#include "platform/framework/resource/ImageAsset.h"
#include "platform/framework/resource/MaterialAsset.h"
#include "platform/scene/Template.h"

namespace platform {

// The switch has no default; the return after it answers for a value outside the enum.
// TemplateCache puts these words in front of its failure reasons.
const char* ToString(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::Success:
      return "Success";
    case LoadResourceStatus::NotExist:
      return "NotExist";
    case LoadResourceStatus::NotReady:
      return "NotReady";
    case LoadResourceStatus::DependencyError:
      return "DependencyError";
    case LoadResourceStatus::TypeError:
      return "TypeError";
    case LoadResourceStatus::AssetError:
      return "AssetError";
  }
  return "Unknown";
}

// A failed dynamic_cast gives null, and so does a null asset, so null input ends in false like any
// other kind. The bytes are copied unchanged, with no check of their encoding.
bool AssetText(const AssetObject* asset, std::string& text) {
  if (const auto* textAsset = dynamic_cast<const TextAsset*>(asset)) {
    text = textAsset->Text();
    return true;
  }
  if (const auto* bytes = dynamic_cast<const BytesAsset*>(asset)) {
    text.assign(bytes->Bytes().begin(), bytes->Bytes().end());
    return true;
  }
  return false;
}

// The result points into the asset itself, so the caller has to hold the asset for as long as it
// uses the bytes.
const std::vector<std::uint8_t>* AssetBytes(const AssetObject* asset) {
  if (const auto* bytes = dynamic_cast<const BytesAsset*>(asset)) return &bytes->Bytes();
  if (const auto* image = dynamic_cast<const ImageAsset*>(asset)) return &image->Bytes();
  return nullptr;
}

AssetLoader::AssetLoader(std::filesystem::path root) : m_Root(std::move(root)) {}

void AssetLoader::RegisterImporter(std::string suffix, AssetImporter importer) {
  // Dropping the old entry first makes a second registration of a suffix replace the first one,
  // default importers included. Assets already in the cache keep the form the old importer gave
  // them.
  std::erase_if(m_Importers, [&](const auto& entry) { return entry.first == suffix; });
  m_Importers.emplace_back(std::move(suffix), std::move(importer));
  // Longest suffix first, so ".template.json" wins over ".json".
  std::stable_sort(m_Importers.begin(), m_Importers.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void AssetLoader::RegisterDefaultImporters(const ComponentRegistry& registry) {
  auto text = [](const std::string&, std::vector<std::uint8_t> bytes, std::string&) {
    return std::make_shared<const TextAsset>(
        std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
  for (const char* suffix : {".txt", ".xml", ".json", ".csv"}) RegisterImporter(suffix, text);
  // The importer outlives this call, so it captures a pointer to the registry and not the local
  // reference. Component types registered later are therefore seen by later template loads.
  const ComponentRegistry* components = &registry;
  auto templates = [components](const std::string&, std::vector<std::uint8_t> bytes,
                                std::string& error) -> std::shared_ptr<const AssetObject> {
    // A TemplateError becomes a null asset with its text in error, the way an importer reports bad
    // content; LoadNow then turns that into AssetError.
    try {
      TemplateReader reader(*components);
      return std::make_shared<const TemplateAsset>(reader.ReadTemplate(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const TemplateError& e) {
      error = e.what();
      return nullptr;
    }
  };
  RegisterImporter(std::string(kTemplateExtension), templates);
  RegisterImporter(".png", ImportPng);
  RegisterImporter(std::string(kMaterialExtension), ImportMaterial);
}

// An empty path means the name is refused, and both callers test for it. A ".." part is refused
// wherever it stands, so "a/../b" fails even though it would end up under the root, while a name
// such as "a..b" passes because whole parts are compared.
std::filesystem::path AssetLoader::Resolve(const std::string& assetName) const {
  std::filesystem::path relative(assetName);
  if (assetName.empty() || relative.is_absolute()) return {};
  for (const auto& part : relative)
    if (part == "..") return {};
  return m_Root / relative;
}

// A cached asset counts even if its file has gone since. True promises only a regular file, not
// that its content will import. The error_code overload makes a failed file query answer false
// instead of throwing.
bool AssetLoader::HasAsset(const std::string& assetName) const {
  if (m_Cache.count(assetName)) return true;
  const auto path = Resolve(assetName);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::shared_ptr<const AssetObject> AssetLoader::LoadNow(const std::string& assetName,
                                                        LoadResourceStatus* status,
                                                        std::string* error) {
  // Both out pointers may be null, so every exit goes through this helper. Success clears the
  // error text, so a caller can reuse one string for several loads.
  auto report = [&](LoadResourceStatus s, std::string message) {
    if (status) *status = s;
    if (error) *error = std::move(message);
  };
  // The key is the name exactly as given: "a/b.txt" and "a/./b.txt" name one file but make two
  // entries.
  if (auto it = m_Cache.find(assetName); it != m_Cache.end()) {
    report(LoadResourceStatus::Success, {});
    return it->second;
  }
  const auto path = Resolve(assetName);
  if (path.empty()) {
    report(LoadResourceStatus::NotExist,
           "Asset name '" + assetName + "' is not a path inside the assets.");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes;
  LoadResourceStatus readStatus = LoadResourceStatus::Success;
  std::string readError;
  if (!ReadAssetFile(assetName, path, bytes, readStatus, readError)) {
    report(readStatus, std::move(readError));
    return nullptr;
  }
  std::shared_ptr<const AssetObject> asset;
  std::string importError;
  // The list is sorted longest first, so the first match is the most specific one. The size test
  // keeps the subtraction from wrapping for names shorter than the suffix. For "x.material.json"
  // (15 characters) and ".material.json" (14) the comparison starts at position 1.
  auto importer = std::find_if(m_Importers.begin(), m_Importers.end(), [&](const auto& entry) {
    return assetName.size() >= entry.first.size() &&
           assetName.compare(assetName.size() - entry.first.size(), entry.first.size(),
                             entry.first) == 0;
  });
  if (importer != m_Importers.end()) {
    asset = importer->second(assetName, std::move(bytes), importError);
  } else {
    asset = std::make_shared<const BytesAsset>(std::move(bytes));
  }
  if (!asset) {
    report(LoadResourceStatus::AssetError, "Asset '" + assetName + "' is broken: " + importError);
    return nullptr;
  }
  m_Cache.emplace(assetName, asset);
  report(LoadResourceStatus::Success, {});
  return asset;
}

namespace {

std::string SizeText(std::uintmax_t bytes) { return std::to_string(bytes) + " bytes"; }

}  // namespace

// On success only bytes is written; status and error keep what the caller put in them, which is
// why LoadNow starts with Success.
bool AssetLoader::ReadAssetFile(const std::string& assetName, const std::filesystem::path& path,
                                std::vector<std::uint8_t>& bytes, LoadResourceStatus& status,
                                std::string& error) const {
  FileRead file = ReadRegularFile(path, m_MaxAssetBytes);
  switch (file.status) {
    case FileRead::Status::Read:
      // One block copy: a copy byte by byte (char to uint8_t) costs milliseconds for the
      // level catalogue in a page.
      bytes.resize(file.bytes.size());
      // An empty vector may return a null data pointer, which memcpy must not be given even for
      // zero bytes. An empty file is thus a valid asset of no bytes.
      if (!bytes.empty()) std::memcpy(bytes.data(), file.bytes.data(), bytes.size());
      return true;
    case FileRead::Status::Missing:
      status = LoadResourceStatus::NotExist;
      error = "Asset '" + assetName + "' does not exist ('" + path.string() + "').";
      return false;
    case FileRead::Status::NotAFile:
      status = LoadResourceStatus::NotExist;
      error = "Asset '" + assetName + "' is " + FileKindName(file.type) + ", not a file ('" +
              path.string() + "').";
      return false;
    case FileRead::Status::TooLarge:
      status = LoadResourceStatus::AssetError;
      // A size of 0 here means the real size is not known, so the message falls back to the limit:
      // "over 33554432 bytes" with the default of 32 * 1024 * 1024.
      error = "Asset '" + assetName + "' is too large: " +
              (file.size ? SizeText(file.size) : "over " + SizeText(m_MaxAssetBytes)) +
              ", more than the " + SizeText(m_MaxAssetBytes) + " an asset may hold.";
      return false;
    case FileRead::Status::Unreadable:
      // A file that broke off partway does exist, so it counts as a broken asset; one that gave
      // nothing at all is reported like a missing one.
      if (file.failedWhileReading) {
        status = LoadResourceStatus::AssetError;
        error = "Asset '" + assetName + "' could not be read to its end ('" + path.string() +
                "' failed after " + SizeText(file.size) + ": " + file.error + ").";
      } else {
        status = LoadResourceStatus::NotExist;
        error = "Asset '" + assetName + "' can not be read ('" + path.string() +
                "': " + file.error + ").";
      }
      return false;
  }
  return false;
}

// Nothing is checked or read here: a bad name is reported through the failure callback, and even a
// cached asset waits for a later update. A request stamped 5 is due in Update(6); one made by a
// callback during Update(6) is stamped 6 and waits for Update(7).
void AssetLoader::LoadAsset(const std::string& assetName, LoadAssetCallbacks callbacks,
                            UserData userData) {
  m_Pending.push_back({assetName, std::move(callbacks), std::move(userData), m_Frame});
}

void AssetLoader::Update(std::uint64_t frameIndex) {
  m_Frame = frameIndex;
  // The list is moved out before the calls, so a waiter may call InitResources again without
  // disturbing this loop; its new waiter runs in the next update.
  auto waiters = std::move(m_InitWaiters);
  m_InitWaiters.clear();
  for (auto& ready : waiters) ready();

  // Requests made during these callbacks wait for the next update.
  std::vector<Request> due;
  // The stable partition keeps request order on both sides. A request whose file is still arriving
  // keeps its old stamp and is asked about again in each update, while later requests may overtake
  // it.
  auto split = std::stable_partition(m_Pending.begin(), m_Pending.end(), [&](const Request& r) {
    return r.frame < frameIndex && !(m_StillArriving && m_StillArriving(r.assetName));
  });
  // Due requests leave m_Pending before any callback runs, because a callback may call LoadAsset
  // and make that vector reallocate.
  std::move(m_Pending.begin(), split, std::back_inserter(due));
  m_Pending.erase(m_Pending.begin(), split);

  for (auto& request : due) {
    // The time covers only the load itself, not the frames spent in the queue, so a cache hit
    // reports close to zero.
    const auto started = std::chrono::steady_clock::now();
    LoadResourceStatus status = LoadResourceStatus::Success;
    std::string error;
    auto asset = LoadNow(request.assetName, &status, &error);
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (asset) {
      if (request.callbacks.success)
        request.callbacks.success(request.assetName, asset, duration, request.userData);
    } else if (request.callbacks.failure) {
      request.callbacks.failure(request.assetName, status, error, request.userData);
    }
  }
}

// Only queues the callback; Update runs it ahead of the asset loads of that frame.
void AssetLoader::InitResources(std::function<void()> onReady) {
  m_InitWaiters.push_back(std::move(onReady));
}

}  // namespace platform
