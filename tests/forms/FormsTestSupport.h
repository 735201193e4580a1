#pragma once

// A headless game for form tests, with a finger: it taps a form's button at the centre of
// its rectangle through the backend, so that the press goes through the canvas hit test
// and pointer dispatch like a player's, and it checks first that nothing covers the button.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureGame.h"
#include "game/level/LevelComponent.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "game/ui/HeartFormData.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"
#include "platform/canvas/UiText.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "support/Session.h"

namespace forms_test {

namespace Key = game::Constant::Setting;
using game::UIFormId;

/// What the store holds before the game starts, as a returning player would have it.
struct Start {
  int level = 1;
  int coins = 0;
  int hearts = 5;
  /// When set, the next heart is due this many minutes (under 60) after the game's clock
  /// starts, 2026/01/01 12:00, so that a count below the cap stays there; otherwise none
  /// is stored.
  std::optional<int> nextHeartInMinutes;
  float frameSeconds = 1.0f / 30.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  /// The folder that holds Assets/; the repository's when empty.
  std::filesystem::path assetRoot;
};

inline game::ProcedureGame& Level() {
  return *game::GameEntry::Procedure().GetProcedure<game::ProcedureGame>();
}
inline int Coins() { return game::GameEntry::Setting().GetInt(Key::Coin, 0); }
inline int Hearts() { return game::GameEntry::Heart().GetHeartNum(); }

/// The object of that name below root (depth first), or null.
inline platform::GameObject* FindBelow(platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (child->Name() == name) return child.get();
    if (platform::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

class FormsGame {
 public:
  explicit FormsGame(const Start& start = {}) {
    const auto settings = m_Dir.Path() / "settings.json";
    {
      platform::JsonSettingsStore store(settings);
      store.SetInt(Key::CurrentLevelNum, start.level);
      store.SetInt(Key::Coin, start.coins);
      store.SetInt(Key::Heart, start.hearts);
      if (start.nextHeartInMinutes) {
        char due[32];
        std::snprintf(due, sizeof due, "2026/01/01 12:%02d:00", *start.nextHeartInMinutes % 60);
        store.SetString(Key::NextHeartTime, due);
      }
      EXPECT_TRUE(store.Save());
    }
    game::HeadlessSession::Options options;
    options.assetRoot = start.assetRoot.empty() ? test_support::RepoRoot() : start.assetRoot;
    options.settingsPath = settings;
    options.frameSeconds = start.frameSeconds;
    options.screenWidth = start.screenWidth;
    options.screenHeight = start.screenHeight;
    m_Session = std::make_unique<game::HeadlessSession>(std::move(options));
  }

  game::HeadlessSession& Session() { return *m_Session; }
  std::filesystem::path SettingsPath() const { return m_Dir.Path() / "settings.json"; }
  void Frames(int n) { m_Session->Frames(n); }
  /// Frames for that many seconds of game time.
  void Seconds(float seconds) {
    m_Session->Frames(static_cast<int>(std::lround(seconds / m_Session->FrameSeconds())));
  }

  /// The open form of that id, or null.
  game::UGuiForm* Form(UIFormId id) {
    return dynamic_cast<game::UGuiForm*>(game::UIExtension::GetUIForm(game::GameEntry::UI(), id));
  }
  bool IsOpen(UIFormId id) { return Form(id) != nullptr; }
  /// Waits for the form to open, then for its pop-in (0.5 s), as a player would.
  bool WaitForForm(UIFormId id, int maxFrames = 120) {
    if (!IsOpen(id) && !m_Session->StepUntil([&] { return IsOpen(id); }, maxFrames)) return false;
    Seconds(0.6f);
    return IsOpen(id);
  }
  /// Launches and waits for the menu with its form open and its sprites loaded.
  bool ToMenu() {
    if (!m_Session->StepUntilProcedure("ProcedureMain", 240)) return false;
    if (!WaitForForm(UIFormId::MainForm)) return false;
    Frames(3);
    return true;
  }
  /// From the menu: taps Start and waits for the level with its HUD.
  bool ToLevel() {
    if (!Tap(UIFormId::MainForm, "btnStart")) return false;
    if (!m_Session->StepUntilProcedure("ProcedureGame", 240)) return false;
    return m_Session->StepUntil([&] { return Hud() != UIFormId::Undefined; }, 120);
  }
  /// The id of the open HUD (each difficulty has its own), or Undefined.
  UIFormId Hud() {
    for (UIFormId id : {UIFormId::NormalGameForm, UIFormId::DiffGameForm, UIFormId::HellGameForm})
      if (IsOpen(id)) return id;
    return UIFormId::Undefined;
  }
  /// The mode's form of a kind for the level in play: Normal…, Diff…, Hell….
  UIFormId ModeForm(UIFormId normal) {
    const int difficulty = game::GameEntry::Level().GetLevelDifficulty(
        game::GameEntry::Setting().GetInt(Key::CurrentLevelNum, 1));
    return static_cast<UIFormId>(static_cast<int>(normal) +
                                 (difficulty >= 0 && difficulty < 3 ? difficulty : 0));
  }

  platform::GameObject* Find(UIFormId id, std::string_view name) {
    game::UGuiForm* form = Form(id);
    return form ? FindBelow(form->CachedObject(), name) : nullptr;
  }
  platform::UiText* Text(UIFormId id, std::string_view name) {
    platform::GameObject* object = Find(id, name);
    return object ? object->GetComponent<platform::UiText>() : nullptr;
  }
  std::string TextOf(UIFormId id, std::string_view name) {
    platform::UiText* text = Text(id, name);
    return text ? text->GetText() : "<no text '" + std::string(name) + "'>";
  }
  /// The texture an image shows ("SoundOpen" for …/UISprites/SoundOpen.png).
  std::string SpriteOf(platform::GameObject* object) {
    auto* image = object ? object->GetComponent<platform::UiImage>() : nullptr;
    if (!image) return "<no image>";
    const std::string& name = image->GetSprite().textureName;
    const auto slash = name.rfind('/');
    const auto dot = name.rfind(".png");
    return name.substr(slash == std::string::npos ? 0 : slash + 1,
                       dot == std::string::npos ? std::string::npos : dot - (slash + 1));
  }

  /// The screen point at the centre of an object's rectangle, as laid out now.
  platform::Vec2 CentreOf(platform::GameObject& object) {
    m_Session->App().Framework().UiEvents().UpdateCanvases();
    return platform::EnsureRectTransform(object).ScreenCenter();
  }
  /// Whether a tap at the object's centre would land on it (or on something inside it).
  bool IsHitAtCentre(platform::GameObject& object) {
    platform::GameObject* hit = m_Session->App().Framework().UiEvents().Raycast(CentreOf(object));
    for (platform::GameObject* at = hit; at; at = at->Parent())
      if (at == &object) return true;
    return false;
  }
  /// Moves the finger to the point, presses and lifts it: one frame each.
  void TapAt(platform::Vec2 point, int button = 0) {
    auto& backend = m_Session->Backend();
    backend.QueuePointerMove(point);
    Frames(1);
    backend.QueueButton(button, true);
    Frames(1);
    backend.QueueButton(button, false);
    Frames(1);
  }
  /// Taps the named object of an open form; false (with a test failure) when the form is
  /// not open, the object is missing or something else would take the tap.
  bool Tap(UIFormId id, std::string_view name) {
    platform::GameObject* object = Find(id, name);
    if (!object) {
      ADD_FAILURE() << "no '" << name << "' in open form " << game::ToName(id);
      return false;
    }
    if (!IsHitAtCentre(*object)) {
      platform::GameObject* hit =
          m_Session->App().Framework().UiEvents().Raycast(CentreOf(*object));
      ADD_FAILURE() << "a tap on '" << name << "' of " << game::ToName(id) << " lands on '"
                    << (hit ? hit->Name() : std::string("nothing")) << "'";
      return false;
    }
    TapAt(CentreOf(*object));
    return true;
  }

 private:
  test_support::TempDir m_Dir;
  std::unique_ptr<game::HeadlessSession> m_Session;
};

}  // namespace forms_test
