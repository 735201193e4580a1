// How passengers look and move on the real game: dressed clothes, a look variant, poses.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/actors/CustomerLook.h"
#include "platform/scene/Animator.h"
#include "platform/scene/MeshRenderer.h"

namespace actors_test {
namespace {

// Takes a slash-separated path that starts below the passenger's root, not at it. The path is
// printed on failure, because several parts of one passenger are looked up here in a row.
const platform::MeshRenderer& RendererAt(const game::Customer& customer, const char* path) {
  platform::Transform* part = customer.CachedTransform().Find(path);
  EXPECT_NE(part, nullptr) << path;
  return *part->GetGameObject().GetComponent<platform::MeshRenderer>();
}

// The height is local to the passenger's root: the walk moves the root, while hops and the sitting
// pose move only "Model" beneath it.
float ModelHeight(const game::Customer& customer) {
  return customer.CachedTransform().Find("Model")->LocalPosition().y;
}

TEST(CustomerLook, OnlyTheClothesTakeThePassengersColourAndMark) {
  LevelFixture level{1};
  ASSERT_TRUE(level.Ready());
  const auto customers = level.Shown<game::Customer>();
  ASSERT_FALSE(customers.empty());
  for (const game::Customer* customer : customers) {
    // The body's material is the reference for the whole outfit. Both mark parts must equal it as
    // a whole, so a difference in either colour or mark fails.
    const platform::Material& body = RendererAt(*customer, "Model/Dress/Body").GetMaterial();
    EXPECT_TRUE(platform::IsKnownMark(body.mark)) << "'" << body.mark << "'";
    EXPECT_EQ(RendererAt(*customer, "Model/Dress/Mark").GetMaterial(), body);
    EXPECT_EQ(RendererAt(*customer, "Model/Dress/MarkBack").GetMaterial(), body);
    const platform::Material& head = RendererAt(*customer, "Model/Head").GetMaterial();
    EXPECT_TRUE(head.mark.empty());
    EXPECT_NE(head.baseColor, body.baseColor);

    // Exactly the hair or hat of its look variant shows.
    platform::Transform* looks = customer->CachedTransform().Find("Model/Head/Looks");
    ASSERT_NE(looks, nullptr);
    // The remainder keeps the index inside the list for ids past its end: with 4 looks, id 6 would
    // show child 2.
    const int variant = customer->GetCustomerData()->CustomerId() % looks->ChildCount();
    for (int i = 0; i < looks->ChildCount(); ++i)
      EXPECT_EQ(looks->GetChild(i)->GetGameObject().ActiveSelf(), i == variant) << "variant " << i;
  }
}

TEST(CustomerLook, ABoardingPassengerHopsAlongItsWalkAndSitsUpOnTheCushion) {
  LevelFixture level{1};
  ASSERT_TRUE(level.Ready());
  game::Customer* customer = level.Queues()->CustomerQueue1().back();
  // Read before Move, so that it is the resting height every later height is measured against.
  const float standing = ModelHeight(*customer);
  game::Seat* seat = level.SeatOn(4);
  ASSERT_NE(seat, nullptr);
  const Vec3 target = seat->CachedTransform().Position();
  const Vec3 forward(0.0f, 0.0f, 1.0f);
  customer->Move(std::vector<Vec3>{target}, seat->GetSeatData(), forward);

  // The peak is sampled inside the wait's condition, because a hop is over again by the time the
  // walk ends.
  float highest = standing;
  ASSERT_TRUE(level.FramesUntil(
      [&] {
        highest = std::max(highest, ModelHeight(*customer));
        return !customer->IsWalking();
      },
      240));
  EXPECT_GT(highest, standing + 0.05f) << "the walk hops";
  // Gives the sitting pose time to settle; the model's offsets and scale are read only after it.
  level.Frames(60);
  EXPECT_TRUE(customer->IsSeated());
  const platform::Transform& model = *customer->CachedTransform().Find("Model");
  EXPECT_GT(model.LocalPosition().y, standing + 0.2f) << "seated on the cushion, not in it";
  EXPECT_LT(model.LocalPosition().z, 0.0f) << "back against the backrest";
  EXPECT_LT(model.LocalScale().y, 1.0f);
}

TEST(CustomerLook, PosesStayWithinTheirSwingAndSettleOnTheSeat) {
  // Samples four seconds in steps of 0.05. A lift below zero would sink the model under its
  // standing height, and idle has to stay under the 0.05 that the hop test takes as proof of a
  // hop.
  for (float t = 0.0f; t < 4.0f; t += 0.05f) {
    const auto idle = game::CustomerLook::PoseAt("Idle", t, 0.3f);
    EXPECT_GE(idle.lift, 0.0f);
    EXPECT_LT(idle.lift, 0.05f);
    const auto walk = game::CustomerLook::PoseAt("Walk", t, 0.3f);
    EXPECT_GE(walk.lift, 0.0f);
    EXPECT_LE(walk.lift, 0.15f);
    EXPECT_LE(std::abs(walk.roll), 7.0f);
  }
  // Two moments well after sitting down: lean and back must have stopped changing by 2 s, while
  // lift may still differ by up to 0.03.
  const auto settled = game::CustomerLook::PoseAt("Sit", 2.0f, 0.0f);
  const auto later = game::CustomerLook::PoseAt("Sit", 5.0f, 0.0f);
  EXPECT_NEAR(settled.lean, later.lean, 1e-5f);
  EXPECT_NEAR(settled.back, later.back, 1e-5f);
  EXPECT_NEAR(settled.lift, later.lift, 0.03f) << "only a breath moves a seated passenger";
  // An unknown state or none poses like idle.
  EXPECT_FLOAT_EQ(game::CustomerLook::PoseAt(nullptr, 1.0f, 0.0f).lift,
                  game::CustomerLook::PoseAt("Idle", 1.0f, 0.0f).lift);
}

}  // namespace
}  // namespace actors_test
