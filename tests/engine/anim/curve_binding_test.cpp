// Curves reaching their targets: transforms, described fields of components, active flags,
// and targets that are missing or vanish.

#include <gmock/gmock.h>

#include "anim_fixture.h"

namespace {

using anim_test::CanvasGroup;
using anim_test::Image;
using anim_test::Toggle;
using engine::AnimationClip;

// Drives an Animator through clips built in code and checks what reaches the scene objects. The
// tests add curves by path and property, hand the clip to Play, step the world by whole frames and
// then read the transforms, component fields and log. Play uses up the world's first frame, which
// leaves the state at time 0, so a following Step(n) brings it to n/60 s.
class Curves : public anim_test::AnimFixture {
 protected:
  /// Plays `clip` from its start and runs the world's first frame (state time 0).
  void Play(std::shared_ptr<AnimationClip> clip) {
    // With a single clip there is a single state, which starts without a call to animator.Play.
    animator.SetController(OneStatePerClip({std::move(clip)}));
    Step(1);
  }
};

TEST_F(Curves, TransformCurvesMoveScaleAndTurnTheObjectAndItsChildren) {
  auto& body = world.CreateObject("Body", &object);
  auto& head = world.CreateObject("Head", &body);
  // Only position.x of the head gets a curve, so the 7 in y must survive: a one-channel curve
  // leaves the other channels as they were.
  head.transform().SetLocalPosition({0, 7, 0});
  auto clip = std::make_shared<AnimationClip>("Move");
  clip->AddCurve("", "position").Key(0, glm::vec3(0)).Key(1, glm::vec3(2, 4, 6));
  // A one-value key on scale drives x, y and z alike: halfway from 1 to 3 gives (2, 2, 2).
  clip->AddCurve("", "scale").Key(0, 1.0f).Key(1, 3.0f);
  clip->AddCurve("Body", "scale.y").Key(0, 1.0f).Key(1, 5.0f);
  clip->AddCurve("Body", "rotation").Key(0, glm::vec3(0)).Key(1, glm::vec3(0, 90, 0));
  clip->AddCurve("Body/Head", "rotation.z").Key(0, 0.0f).Key(1, 90.0f);
  clip->AddCurve("Body/Head", "position.x").Key(0, 0.0f).Key(1, -4.0f);
  Play(clip);
  // 30 frames are 0.5 s, the middle of these curves, so an animated channel lands on the mean of
  // its two keys, such as (2, 4, 6) / 2 = (1, 2, 3).
  Step(30);

  const auto near = [](const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-3f)));
  };
  EXPECT_TRUE(near(object.transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(near(object.transform().localScale(), {2, 2, 2}));
  EXPECT_TRUE(near(body.transform().localScale(), {1, 3, 1}));
  EXPECT_TRUE(near(body.transform().localEulerAngles(), {0, 45, 0}));
  EXPECT_TRUE(near(head.transform().localEulerAngles(), {0, 0, 45}));
  EXPECT_TRUE(near(head.transform().localPosition(), {-2, 7, 0}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Curves, FieldCurvesWriteDescribedFieldsByTypeAndName) {
  auto& group = object.AddComponent<CanvasGroup>();
  auto& icon = world.CreateObject("Icon", &object);
  auto& image = icon.AddComponent<Image>();
  // Both objects carry an Image, so the curve's path has to pick the right one: tint on the root,
  // image on the Icon child.
  auto& tint = object.AddComponent<Image>();
  auto& toggle = object.AddComponent<Toggle>();
  auto clip = std::make_shared<AnimationClip>("Fields");
  clip->SetLength(1.0);
  clip->AddCurve("", "CanvasGroup.alpha").Key(0, 0.0f).Key(1, 1.0f);
  clip->AddCurve("", "Image.color").Key(0, glm::vec4(1, 0, 0, 1)).Key(1, glm::vec4(0, 0, 1, 0));
  // Only g and alpha are animated on this Image; r and b keep their starting 1, hence (1, 0.5, 1,
  // 0.5) below.
  clip->AddCurve("Icon", "Image.color.g").Key(0, 0.0f).Key(1, 1.0f);
  clip->AddCurve("Icon", "Image.alpha").Key(0, 1.0f).Key(1, 0.0f);  // the colour's w
  clip->AddCurve("", "Toggle.count").Key(0, 0.0f).Key(1, 3.0f);     // rounded
  clip->AddCurve("", "Toggle.on").Key(0, false).Key(0.6, true);     // held, never blended
  Play(clip);
  Step(30);

  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_EQ(tint.color, glm::vec4(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(image.color, glm::vec4(1, 0.5f, 1, 0.5f));
  // The curve stands at 1.5 here, which rounds to 2; truncation would give 1.
  EXPECT_EQ(toggle.count, 2);
  EXPECT_FALSE(toggle.on);
  // 7 more frames reach 37/60 = 0.617 s, just past the bool key at 0.6.
  Step(7);
  EXPECT_TRUE(toggle.on);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
}

TEST_F(Curves, EnabledAndActiveCurvesGoThroughTheLifecycle) {
  auto& toggle = object.AddComponent<Toggle>();
  auto& badge = world.CreateObject("Badge", &object);
  auto clip = std::make_shared<AnimationClip>("Switch");
  clip->AddCurve("", "Toggle.enabled").Key(0, true).Key(0.5, false);
  clip->AddCurve("Badge", "active").Key(0, true).Key(0.25, false).Key(0.75, true);
  // This switches off the object that carries the Animator, at the same moment as the event below,
  // so the order of the two shows.
  clip->AddCurve("", "active").Key(0, true).Key(1.0, false);
  clip->AddEvent(1.0, "AtEnd");
  Play(clip);
  Step(20);  // 0.33 s
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_TRUE(toggle.enabled());
  Step(15);  // 0.58 s
  EXPECT_FALSE(toggle.enabled());
  // The curve goes on giving false on each frame after 0.5 s, yet the component must be disabled
  // just once.
  EXPECT_EQ(toggle.disables, 1);
  Step(15);  // 0.83 s
  EXPECT_TRUE(badge.activeSelf());
  Step(15);  // past the end: the event runs while the object is still on, then it goes off
  EXPECT_THAT(recorder.Names(), ::testing::ElementsAre("AtEnd"));
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(animator.isActiveAndEnabled());
}

TEST_F(Curves, MissingOrUnfitTargetsAreLoggedOnceAndSkipped) {
  object.AddComponent<CanvasGroup>();
  object.AddComponent<Image>();
  // One faulty curve: where it points, how many channels its key has, and a piece of the log line
  // it must cause.
  struct Bad {
    const char* path;
    const char* property;
    int channels;
    const char* reason;
  };
  const Bad bad[] = {
      {"", "Ghost.alpha", 1, "'Panel' has no component 'Ghost'"},
      {"Nowhere", "position.x", 1, "there is no object 'Nowhere' below 'Panel'"},
      {"", "CanvasGroup.beta", 1, "'CanvasGroup' has no field 'beta'"},
      {"", "Image.sprite", 1, "'Image.sprite' is not a number, bool or vector field"},
      {"", "Image.color.q", 1, "'q' is not a channel"},
      {"", "Image.color", 1, "'Image.color' takes 4-channel keys; the curve has 1"},
      {"", "position", 2, "'position' takes 3-channel keys"},
      {"", "CanvasGroup.alpha.x", 1, "'CanvasGroup.alpha' is a single value with no channel 'x'"},
      {"", "Image.color.alpha.x", 1, "the property is"},
      {"", "wobble", 1, "the property is"},
  };
  auto clip = std::make_shared<AnimationClip>("Broken");
  clip->SetLength(0.2);
  clip->SetLooping(true);
  for (const Bad& b : bad) {
    auto& curve = clip->AddCurve(b.path, b.property);
    // Only 1 and 2 are turned into keys here; a row with another count would need its own line, or
    // its curve stays empty.
    if (b.channels == 1) curve.Key(0, 1.0f);
    if (b.channels == 2) curve.Key(0, glm::vec2(1.0f));
  }
  clip->AddCurve("", "position.y").Key(0, 0.0f).Key(0.2, 2.0f);
  Play(clip);
  // 0.5 s of a 0.2 s loop: the clip starts over twice, so a message logged per pass would push the
  // count below too high.
  Step(30);
  animator.Rebind();  // targets are looked up again, but each fault was already told
  Step(30);

  EXPECT_EQ(log.Count(engine::log::Level::Error), std::size(bad)) << ::testing::PrintToString(log.Texts());
  for (const Bad& b : bad) EXPECT_TRUE(log.ContainsSubstring(b.reason)) << b.reason;
  EXPECT_TRUE(log.ContainsSubstring("Clip 'Broken' on 'Panel': curve 'position.x' at 'Nowhere' is skipped"));
  EXPECT_GT(object.transform().localPosition().y, 0.0f);  // the good curve still plays
}

TEST_F(Curves, ATargetDestroyedMidPlayIsSkippedQuietly) {
  auto& child = world.CreateObject("Child", &object);
  auto clip = std::make_shared<AnimationClip>("Both");
  // The child's curve is added first, so giving up at the dead target could hold back the second
  // curve too.
  clip->AddCurve("Child", "position.x").Key(0, 0.0f).Key(1, 1.0f);
  clip->AddCurve("", "position.x").Key(0, 0.0f).Key(1, 1.0f);
  Play(clip);
  Step(10);
  // The clip is at 10/60 s. From here on the reference `child` dangles and must not be used.
  world.DestroyImmediate(&child);
  Step(20);
  EXPECT_NEAR(object.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Curves, AFinishedClipLetsGoOfWhatItAnimatedWhileALoopKeepsWriting) {
  auto once = std::make_shared<AnimationClip>("Once");
  once->AddCurve("", "position.x").Key(0, 0.0f).Key(0.5, 10.0f);
  auto loop = std::make_shared<AnimationClip>("Loop");
  loop->SetLooping(true);
  loop->AddCurve("", "position.x").Key(0, 0.0f).Key(0.5, 10.0f);
  auto controller = OneStatePerClip({once, loop});
  animator.SetController(controller);
  // One frame at time 0 and 40 more make 0.67 s, past the 0.5 s end of "Once", the first clip and
  // so the starting state.
  Step(1 + 40);
  EXPECT_FLOAT_EQ(object.transform().localPosition().x, 10.0f);
  object.transform().SetLocalPosition({42, 0, 0});
  Step(5);
  EXPECT_FLOAT_EQ(object.transform().localPosition().x, 42.0f);

  animator.Play("Loop");
  Step(1);
  object.transform().SetLocalPosition({42, 0, 0});
  Step(1);
  // The world's first frame is long gone, so both steps since Play count: 2/60 s at 10 / 0.5 = 20
  // units per second gives 0.667.
  EXPECT_NEAR(object.transform().localPosition().x, 2.0f / 60 * 20, 1e-3f);
}

}  // namespace
