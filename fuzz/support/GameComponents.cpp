#include "support/GameComponents.h"

#include "game/ui/RegisterForms.h"
#include "platform/framework/runtime/Framework.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "support/FuzzSupport.h"

namespace fuzz {

const platform::ComponentRegistry& GameComponents() {
  // A headless framework registers the engine's components; RegisterForms adds the
  // game's. It stays alive (and reachable) for the whole run, so no exit-time teardown
  // order matters.
  static platform::Framework* const framework = [] {
    platform::FrameworkOptions options;
    options.assetRoot = SourceRoot();
    options.settingsPath = ScratchDir() / "framework-settings.json";
    options.systemLanguage = platform::Language::English;
    options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
    auto* made = new platform::Framework(std::move(options));
    game::RegisterForms(made->UI(), made->GetEngine().Components());
    return made;
  }();
  return framework->GetEngine().Components();
}

}  // namespace fuzz
