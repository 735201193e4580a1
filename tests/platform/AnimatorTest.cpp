/*
 * Exercises the animator's state choice, its clock, its reset on deactivation and its template
 * checks. Animators are read from JSON, then driven by setting parameters and advancing time, and
 * the tests look at the current state and its normalised time. A parameter change shows in the
 * current state at once, without an update in between. The one exception tested is a state that
 * waits for its end, which gives way only after enough time has passed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// The passenger's animator: idle, walking, seated (a hop that ends seated).
const char* kPassengerAnimator = R"({"type": "Animator",
  "parameters": {"Walk": false, "Sit": false},
  "states": [{"name": "Sit", "when": {"Sit": true}, "length": 0.4, "loop": false},
             {"name": "Walk", "when": {"Walk": true, "Sit": false}, "length": 0.5},
             {"name": "Idle", "length": 2}]})";

// Parses the text and hands it straight to the component's own reader, so these tests need no
// registry or template around it.
std::unique_ptr<Animator> Read(const char* text) {
  return Animator::FromJson(nlohmann::json::parse(text));
}

}  // namespace

// Sit and Walk may be true together; the conditions then leave only the Sit state. Idle has no
// conditions and is what remains when the other two do not match.
TEST(Animator, WalkAndSitBoolsChooseThePoseState) {
  auto animator = Read(kPassengerAnimator);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FALSE(animator->GetBool("Walk"));

  animator->SetBool("Walk", true);
  EXPECT_TRUE(animator->GetBool("Walk"));
  EXPECT_EQ(animator->CurrentState(), "Walk");
  // Arriving at a seat sets Sit and leaves Walk as it was.
  animator->SetBool("Sit", true);
  EXPECT_EQ(animator->CurrentState(), "Sit");
  EXPECT_TRUE(animator->GetBool("Walk"));
  // Arriving at a queue slot clears Walk.
  animator->SetBool("Sit", false);
  animator->SetBool("Walk", false);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

// Normalised time is elapsed time over state length. A looping state keeps the fraction and counts
// the whole rounds, while a state with loop off stops at 1.
TEST(Animator, NormalisedTimeLoopsOrHoldsAndRestartsWithEachState) {
  auto animator = Read(kPassengerAnimator);
  animator->SetBool("Walk", true);
  // Walk lasts 0.5 s, so 0.2 s is 0.4 of it. The next step brings 0.6 s, or 1.2 lengths, which
  // reads as one completed loop and 0.2.
  animator->Update(0.2f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 1e-5f);
  animator->Update(0.4f);  // 0.6 s into a 0.5 s loop
  EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-5f);
  EXPECT_EQ(animator->CompletedLoops(), 1);

  // Sit lasts 0.4 s and starts from zero: 0.3 s gives 0.75, and a further 1.0 s goes far past the
  // end and is held at 1.
  animator->SetBool("Sit", true);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  animator->Update(0.3f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-5f);
  animator->Update(1.0f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);  // the hop ends seated

  // Walk is still true from the start of the test, so clearing Sit goes back to walking. Its clock
  // starts anew, and 0.1 s at speed 2 is 0.2 s of 0.5 s, or 0.4.
  animator->SetSpeed(2.0f);
  animator->SetBool("Sit", false);
  animator->Update(0.1f);  // Walk again, at double speed
  EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 1e-5f);
}

TEST(Animator, DeactivatingTheObjectReturnsItToRestUnlessAskedToKeepItsState) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    World world;
    GameObject& passenger = world.CreateRoot("Passenger");
    auto json = nlohmann::json::parse(kPassengerAnimator);
    // By default the parameters fall back to their template values on deactivation; with this flag
    // both bools and the state they chose survive.
    json["keepStateOnDisable"] = keep;
    Animator& animator = static_cast<Animator&>(passenger.AddComponent(Animator::FromJson(json)));
    animator.SetBool("Walk", true);
    animator.SetBool("Sit", true);
    passenger.SetActive(false);
    passenger.SetActive(true);
    EXPECT_EQ(animator.GetBool("Sit"), keep);
    EXPECT_EQ(animator.GetBool("Walk"), keep);
    EXPECT_EQ(animator.CurrentState(), keep ? "Sit" : "Idle");
  }
}

// Here the animator belongs to an object in a world, and its time advances through World::Update
// rather than a direct call.
TEST(Animator, UpdatesRunWithTheSceneAndTriggersAreUsedUpByTheStateTheyStart) {
  World world;
  GameObject& object = world.CreateRoot("Jumper");
  Animator& animator = static_cast<Animator&>(object.AddComponent(Read(R"({"type": "Animator",
    "parameters": {"Hop": "trigger", "Speed": 0},
    "states": [{"name": "Hop", "when": {"Hop": true}, "length": 0.5, "loop": false, "waitForEnd": true},
               {"name": "Run", "when": {"Speed": {"above": 1}}},
               {"name": "Idle"}]})")));
  animator.SetTrigger("Hop");
  EXPECT_EQ(animator.CurrentState(), "Hop");
  // Starting Hop has already consumed the trigger, so the same trigger cannot start a second hop
  // later.
  EXPECT_FALSE(animator.GetTrigger("Hop"));
  // Speed 3 satisfies Run at once, but Hop lasts 0.5 s and waits for its end: after 0.3 s it still
  // holds, after 0.6 s Run takes over.
  animator.SetFloat("Speed", 3);
  world.Update(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Hop");  // held until played through
  world.Update(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Run");
  // Run does not wait for its end, so falling below the threshold of 1 leaves it without an
  // update.
  animator.SetFloat("Speed", 0.5f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(Animator, UnknownOrMistypedParametersAreReportedAndChangeNothing) {
  CapturingLogSink log;
  // The console switch is shared by the whole process, so it is turned back on at the end for the
  // tests that follow. The warnings are read from the capturing sink instead.
  Log::SetConsoleEnabled(false);
  auto animator = Read(kPassengerAnimator);
  animator->SetBool("Run", true);
  animator->SetFloat("Walk", 1.0f);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "SetBool('Run')"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "SetFloat('Walk'): the parameter is a bool"));
  Log::SetConsoleEnabled(true);
}

// Each fragment is placed inside an Animator component and read as a whole template. Only a
// characteristic part of the message is compared, so the reader may add where the fault lies.
TEST(Animator, BrokenTemplatesAreRefusedWithTheirFault) {
  ComponentRegistry registry;
  registry.Register<Animator>();
  TemplateReader reader(registry);
  const std::pair<const char*, const char*> cases[] = {
      {R"("states": [{"when": {"Walk": true}}])", "needs a 'name'"},
      {R"("states": [{"name": "A"}, {"name": "A"}])", "used twice"},
      {R"("states": [{"name": "A", "length": 0}])", "'length'"},
      {R"("parameters": {"Speed": 1}, "states": [{"name": "A", "when": {"Speed": true}}])",
       "above"},
      {R"("parameters": {"Walk": false}, "states": [{"name": "A", "when": {"Walk": {"above": 1}}}])",
       "not a float"},
      {R"("parameters": {"Walk": "yes"})", "parameter 'Walk'"},
      {R"("states": [{"name": "A"}], "defaultState": "B")", "names no state"},
  };
  for (const auto& [fields, fault] : cases) {
    SCOPED_TRACE(fields);
    const std::string node =
        std::string(R"({"name": "P", "components": [{"type": "Animator", )") + fields + "}]}";
    try {
      reader.ReadTemplate(node);
      // Reached only if the reader did not throw, which means that a broken template was taken.
      ADD_FAILURE() << "accepted";
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
  }
}
