/*
 * Answers one text query with one line of JSON, read from the live game at the moment of the call.
 * AnswerProbe picks a handler by exact word or prefix, and the handler looks through loaded
 * entities, open forms or recorded frame times. Positions take two routes: world points are
 * projected through the main camera, button centres start as screen pixels, and both end in
 * CanvasPoint, which flips the y axis. Failures travel as ordinary values, an object with an
 * "error" key, so a handler can return one in place of its result.
 */
#include "app/web/WebProbe.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/GameApp.h"
#include "app/web/WebSession.h"
#include "game/actors/Customer.h"
#include "game/actors/CustomerCtrl.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/flow/ProcedureGame.h"
#include "game/progress/Constant.h"
#include "game/progress/HeartCompoment.h"
#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/Engine.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/form/UIGroup.h"
#include "platform/framework/sound/SoundGroup.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace game::web {
namespace {

using Json = nlohmann::ordered_json;

// The inner pair makes the JSON library build an object with one member, not an array of two
// strings.
Json Error(const std::string& message) { return Json{{"error", message}}; }

// Filters by dynamic_cast, so classes derived from T are found too. The pointers are borrowed from
// the framework: use them within the query and do not keep them.
template <typename T>
std::vector<T*> Shown(platform::Framework& fw) {
  std::vector<T*> found;
  for (platform::EntityLogic* logic : fw.Entity().GetAllLoadedEntities())
    if (auto* typed = dynamic_cast<T*>(logic)) found.push_back(typed);
  return found;
}

/// A screen pixel (origin bottom-left) as a canvas point (origin top-left).
Json CanvasPoint(const platform::Screen& screen, platform::Vec2 pixel) {
  // Rows count from 0, hence the 1 in the flip: on a canvas 960 high, y = 0 at the bottom becomes
  // 959 and y = 959 becomes 0.
  return Json{{"x", pixel.x},
              {"y", static_cast<float>(screen.Height()) - 1.0f - pixel.y},
              {"width", screen.Width()},
              {"height", screen.Height()}};
}

// Projects with the main camera of the current scene and drops the depth. Nothing here limits the
// result to the canvas, so a caller should compare it with the size sent along.
Json WorldPoint(platform::Framework& fw, const platform::Vec3& world) {
  platform::Engine& engine = fw.GetEngine();
  const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
  if (!camera) return Error("the scene has no main camera");
  const platform::Vec3 pixel = camera->WorldToScreenPoint(world, engine.GetScreen());
  return CanvasPoint(engine.GetScreen(), platform::Vec2(pixel.x, pixel.y));
}

// Reads the rest of the query as one whole decimal number. The offset must not lie beyond the end
// of the query; the callers have matched a prefix of that length first.
std::optional<int> NumberAfter(const std::string& query, std::size_t at) {
  int value = 0;
  const char* begin = query.data() + at;
  const char* end = query.data() + query.size();
  const auto [last, error] = std::from_chars(begin, end, value);
  // Stopping before the end counts as failure: "seat 12" gives 12, while "seat 12x", "seat " and a
  // number too large for int give nothing. A minus sign is accepted, so range checks stay with the
  // handlers.
  if (error != std::errc() || last != end || begin == end) return std::nullopt;
  return value;
}

Json State(WebSession& session) {
  platform::Framework& fw = session.App().Framework();
  Json forms = Json::array();
  for (platform::UIGroup* group : fw.UI().GetAllUIGroups())
    for (platform::UIForm* form : group->GetAllUIForms()) forms.push_back(form->UIFormAssetName());
  int seated = 0, walking = 0;
  // The two tests are independent, so the counts need not add up to the number of customers.
  for (const Customer* customer : Shown<Customer>(fw)) {
    if (customer->IsSeated()) ++seated;
    if (customer->IsWalking()) ++walking;
  }
  // Sums both queues of every loaded controller; without a controller it stays 0.
  int waiting = 0;
  for (const CustomerCtrl* ctrl : Shown<CustomerCtrl>(fw))
    waiting += static_cast<int>(ctrl->CustomerQueue1().size() + ctrl->CustomerQueue2().size());
  const platform::Screen& screen = fw.GetEngine().GetScreen();
  const platform::ScreenRect safe = screen.SafeArea();
  const platform::SdlMixerAudioDevice* mixer = session.Game().Audio();
  const platform::SoundGroup* music = fw.Sound().GetSoundGroup("Music");
  // The level's clock and board (stale outside a level).
  const auto* level = fw.Procedure().GetProcedure<ProcedureGame>();
  // A setting not yet stored reads as level 1 and 0 coins. The mixer, the music group and the
  // level procedure may each be null, which answers false or 0 instead of failing.
  return Json{{"procedure", std::string(session.App().CurrentProcedureName())},
              {"ready", session.Ready()},
              {"forms", std::move(forms)},
              {"level", fw.Setting().GetInt(Constant::Setting::CurrentLevelNum, 1)},
              {"coins", fw.Setting().GetInt(Constant::Setting::Coin, 0)},
              {"hearts", session.App().Heart().GetHeartNum()},
              {"seated", seated},
              {"walking", walking},
              {"waiting", waiting},
              {"soundPaused", fw.Sound().IsPaused()},
              {"mixerPaused", mixer && mixer->AllPaused()},
              {"musicPlaying", music && music->PlayingCount() > 0},
              {"remainTime", level ? level->RemainTime() : 0.0f},
              {"countingDown", level && level->IsCountDown()},
              {"playing", level && level->IsPlay()},
              {"screen", Json{{"width", screen.Width()}, {"height", screen.Height()}}},
              {"safeArea",
               Json{{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}}}};
}

// The first seat with matching data wins. Seats without seat data are passed over, since they have
// no number to compare.
Json SeatPoint(WebSession& session, int seatNumber) {
  platform::Framework& fw = session.App().Framework();
  for (const Seat* seat : Shown<Seat>(fw))
    if (seat->GetSeatData() && seat->GetSeatData()->SeatNumber() == seatNumber)
      return WorldPoint(fw, seat->CachedTransform().Position());
  return Error("no seat stands on seat number " + std::to_string(seatNumber));
}

Json AreaPoint(WebSession& session, int index) {
  platform::Framework& fw = session.App().Framework();
  const std::vector<SeatPanel*> panels = Shown<SeatPanel>(fw);
  if (panels.empty()) return Error("no seat panel is shown");
  // Indexes count from 0: with 3 areas, 0 to 2 pass. The check comes before the lookup because the
  // number is whatever the query held.
  if (index < 0 || index >= panels.front()->SeatAreaCount())
    return Error("the bus has no seat area " + std::to_string(index));
  return WorldPoint(fw, panels.front()->GetSeatAreaPosByIndex(index));
}

Json ButtonPoint(WebSession& session, const std::string& handler) {
  platform::Framework& fw = session.App().Framework();
  std::vector<platform::UIForm*> forms;
  for (platform::UIGroup* group : fw.UI().GetAllUIGroups())
    for (platform::UIForm* form : group->GetAllUIForms()) forms.push_back(form);
  // Goes backwards through the groups and their forms, so when two forms bind the same handler,
  // the one listed last answers.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    for (platform::Button* button :
         (*it)->Handle().GetComponentsInChildren<platform::Button>(true)) {
      const auto& names = button->HandlerNames();
      if (!button->GetGameObject().ActiveInHierarchy()) continue;
      if (std::find(names.begin(), names.end(), handler) == names.end()) continue;
      const auto* rect = button->GetGameObject().GetComponent<platform::RectTransform>();
      // A match without a rectangle has no point to give, so the search goes on to the next
      // button.
      if (!rect) continue;
      return CanvasPoint(fw.GetEngine().GetScreen(), rect->ScreenCenter());
    }
  }
  return Error("no open form has an active button bound to " + handler);
}

// An empty name means all frames. A procedure that never ran is not an error: it answers a count
// of 0 and null percentiles.
Json Frames(WebSession& session, const std::string& procedure) {
  const FrameTimes* times = procedure.empty() ? &session.AllFrames() : session.FramesOf(procedure);
  const bool any = times && times->Count() > 0;
  Json answer{{"procedure", procedure}, {"count", any ? times->Count() : 0}};
  answer["p50"] = any ? Json(times->Percentile(0.5)) : Json();
  answer["p99"] = any ? Json(times->Percentile(0.99)) : Json();
  // The key is left out until the menu has taken input, unlike the percentiles, which are present
  // as null.
  if (const auto menu = session.Game().Timings().MenuInteractiveMs())
    answer["menuInteractiveMs"] = *menu;
  return answer;
}

}  // namespace

// Here rfind with position 0 tests whether the query starts with the prefix. The offsets 5 and 7
// are the prefix lengths including the space, so they must change together with the words.
std::string AnswerProbe(WebSession& session, const std::string& query) {
  Json answer;
  if (query == "state") {
    answer = State(session);
  } else if (query.rfind("seat ", 0) == 0) {
    const auto number = NumberAfter(query, 5);
    answer = number ? SeatPoint(session, *number)
                    : Error("'" + query + "': the seat number is not a number");
  } else if (query.rfind("area ", 0) == 0) {
    const auto index = NumberAfter(query, 5);
    answer = index ? AreaPoint(session, *index)
                   : Error("'" + query + "': the area index is not a number");
  } else if (query.rfind("button ", 0) == 0) {
    answer = ButtonPoint(session, query.substr(7));
  } else if (query == "frames" || query.rfind("frames ", 0) == 0) {
    // The size test keeps substr from throwing on plain "frames", which has 6 characters; "frames
    // " with nothing after it also means all frames.
    answer = Frames(session, query.size() > 7 ? query.substr(7) : std::string());
  } else {
    answer = Error("unknown query '" + query + "'");
  }
  // Error texts echo the query, which may hold broken UTF-8. The replace handler substitutes such
  // bytes, where the default one would throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game::web
