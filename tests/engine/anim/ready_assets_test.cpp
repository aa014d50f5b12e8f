// The clips and controllers shipped in assets/anim, and the library that reads them by name:
// controllers named by the scene field, copies, and missing or broken files.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/assets/asset_paths.h"

namespace {

using anim_test::CanvasGroup;
using engine::Animation;
using ::testing::ElementsAreArray;

// Loads the shipped clips and controllers through the world's animation library and plays them on
// objects set up as a scene would. Build leaves an object asleep with a controller name in its
// field; activating it makes the Animator look that name up, after which a test picks states with
// Play or SetBool, steps frames and reads the result through Scale and Alpha. A second fixture,
// BrokenFiles, points the global asset root at files it writes itself, to see how damaged ones are
// reported.
class ReadyAssets : public anim_test::AnimFixture {
 protected:
  engine::AnimationLibrary& library() { return Animation::Of(world).library(); }

  /// An inactive object with an Animator whose scene field names `controllerName`, as a scene
  /// file would build it.
  engine::Animator& Build(const std::string& name, const std::string& controllerName) {
    auto& built = world.CreateObject(name);
    // Has to come before the components are added: on an active object the Animator would wake
    // before its `controller` field is filled in below.
    built.SetActive(false);
    built.AddComponent<CanvasGroup>();
    auto& a = built.AddComponent<engine::Animator>();
    a.controller = controllerName;
    return a;
  }
  // Reads x alone, so a change in y or z only would not show up in these tests.
  static float Scale(const engine::Animator& a) { return a.sceneObject().transform().localScale().x; }
  // Needs the CanvasGroup that Build adds; the pointer is not checked.
  static float Alpha(const engine::Animator& a) { return a.sceneObject().GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(ReadyAssets, EveryReadyClipAndControllerLoadsCleanly) {
  for (const char* clip :
       {"show", "hide", "appear", "disappear", "flash", "bounce", "size_up", "available", "idle"}) {
    EXPECT_NE(library().Clip(clip), nullptr) << clip;
  }
  const std::pair<const char*, std::vector<std::string>> controllers[] = {
      {"dialog", {"Show", "Hide"}},
      {"popup", {"Appear", "Disappear"}},
      {"button", {"Idle", "Available", "Buy"}},
      {"effects", {"Idle", "Flash", "Bounce", "SizeUp"}},
  };
  for (const auto& [name, states] : controllers) {
    auto controller = library().Controller(name);
    ASSERT_NE(controller, nullptr) << name;
    std::vector<std::string> names;
    for (const auto& s : controller->states()) names.push_back(s.name);
    // Compares the order too, so moving a state within a controller file fails here.
    EXPECT_THAT(names, ElementsAreArray(states)) << name;
    for (const auto& s : controller->states()) {
      // The name alone is not enough: "Idle" of the button controller does have a clip.
      const bool restState = std::string(name) == "effects" && s.name == "Idle";  // animates nothing
      EXPECT_EQ(s.clip != nullptr, !restState) << name << " " << s.name;
    }
  }
  EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
}

TEST_F(ReadyAssets, DialogShowsFromItsSceneFieldAndHideEndsInactive) {
  auto& dialog = Build("Dialog", "dialog");
  // Spends the world's first frame, which adds no time, while the dialog is still asleep. The Step
  // after Play("Show") then counts as a full frame.
  Step(1);
  dialog.sceneObject().SetActive(true);  // wakes: the field is read, "Show" starts
  dialog.Play("Show");
  Step(1);
  EXPECT_NEAR(Scale(dialog), 0.8f, 0.01f);  // eased: barely moved yet
  // One frame into a 0.25 s fade: (1/60) / 0.25 = 0.067.
  EXPECT_NEAR(Alpha(dialog), kFrame / 0.25, 1e-4);
  // 21 frames in all, 0.35 s, so "Show" is over and must hold its last values.
  Step(20);
  EXPECT_FLOAT_EQ(Scale(dialog), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(dialog), 1.0f);

  dialog.Play("Hide");
  // 0.1 s into "Hide": partly faded, and the object must still be on. The 10 frames after that
  // bring it to 0.27 s, by when the clip has switched its own object off.
  Step(6);
  EXPECT_TRUE(dialog.sceneObject().activeSelf());
  EXPECT_LT(Alpha(dialog), 1.0f);
  Step(10);
  EXPECT_FALSE(dialog.sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(dialog), 0.0f);
  EXPECT_FLOAT_EQ(Scale(dialog), 0.8f);

  dialog.sceneObject().SetActive(true);  // shown again: back to "Show" from its start
  dialog.Play("Show");
  Step(1);
  EXPECT_TRUE(dialog.IsInState("Show"));
  // One frame in, alpha is about 0.067 again. Had "Show" resumed where it ended, it would be 1.
  EXPECT_LT(Alpha(dialog), 0.1f);
  EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
}

TEST_F(ReadyAssets, ButtonPulsesWhileAvailableAndBuyReturnsToRest) {
  auto& button = Build("Button", "button");
  button.sceneObject().SetActive(true);
  Step(2);
  EXPECT_TRUE(button.IsInState("Idle"));
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);

  button.SetBool("Available", true);
  // The peak may fall on any frame of the pulse, so the largest scale is gathered frame by frame
  // instead of read at one fixed time.
  float largest = 1.0f;
  for (int i = 0; i < 90; ++i) {
    Step(1);
    largest = std::max(largest, Scale(button));
  }
  EXPECT_TRUE(button.IsInState("Available"));  // looping: still pulsing after 1.5 s
  EXPECT_NEAR(largest, 1.08f, 0.002f);
  EXPECT_GT(Scale(button), 1.01f);

  button.SetBool("Available", false);
  Step(1);
  EXPECT_TRUE(button.IsInState("Idle"));
  // The bool can drop at any point of the pulse, and the scale must not stay at the value it had
  // then.
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);

  button.Play("Buy");
  Step(6);  // the bounce's peak
  EXPECT_TRUE(button.IsInState("Buy"));
  EXPECT_GT(Scale(button), 1.05f);
  // 26 frames, 0.43 s, after Play("Buy") the button has to be back in "Idle" without any call
  // asking for it.
  Step(20);
  EXPECT_TRUE(button.IsInState("Idle"));
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(ReadyAssets, CopiesFindTheirControllerByNameIncludingOnesBuiltInCode) {
  auto clip = std::make_shared<engine::AnimationClip>("Grow");
  clip->AddCurve("", "scale").Key(0, 1.0f).Key(1, 2.0f);
  auto built = OneStatePerClip({clip});
  // Registering the name is what lets the Animators find it, as no file is written for "grow". It
  // must be done before the original wakes.
  library().AddController("grow", built);
  auto& original = Build("Original", "grow");
  original.sceneObject().SetActive(true);
  auto& copy = world.Instantiate(original.sceneObject());
  auto* copied = copy.GetComponent<engine::Animator>();
  ASSERT_NE(copied, nullptr);
  // The copy shares the registered controller object itself, not a duplicate of it.
  EXPECT_EQ(copied->runtimeController(), built.get());
  // One frame at time 0, then 30 frames or 0.5 s: halfway from 1 to 2 is 1.5.
  Step(1 + 30);
  EXPECT_NEAR(Scale(*copied), 1.5f, 1e-3f);
  EXPECT_TRUE(log.lines().empty());
}

class BrokenFiles : public anim_test::AnimFixture {
 protected:
  // The asset root is global, so the old one is kept here and put back by the destructor;
  // otherwise later tests would read from a deleted directory.
  BrokenFiles() : previousRoot_(engine::AssetRoot()) {
    root_ = std::filesystem::temp_directory_path() /
            ("vacuvia_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root_ / "anim/clips");
    std::filesystem::create_directories(root_ / "anim/controllers");
    // Ends in the middle of an object, so parsing fails. "missing", named by the controller below,
    // is not written at all, which gives the second kind of failure.
    Write("anim/clips/broken.json", "{ \"length\": ");
    // A single key makes the curve constant: x is 3 at whatever time it is sampled.
    Write("anim/clips/fine.json",
          R"({"curves": [{"property": "position.x", "keys": [{"time": 0, "value": 3}]}]})");
    Write("anim/controllers/shaky.json", R"({"states": [{"name": "Broken", "clip": "broken"},
                                                         {"name": "Missing", "clip": "missing"},
                                                         {"name": "Fine", "clip": "fine"}]})");
    engine::SetAssetRoot(root_);
  }
  ~BrokenFiles() override {
    engine::SetAssetRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. The directory must exist already, as ofstream creates none.
    std::ofstream(root_ / relative) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

TEST_F(BrokenFiles, ABrokenOrMissingClipIsOneLineAndItsStatePlaysNothing) {
  animator.SetController("shaky");
  // Checked before any Step: the controller and its clips are read inside SetController, and the
  // two bad clips do not stop the controller from loading.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 2u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.ContainsSubstring("anim/clips/broken.json: not valid JSON"));
  EXPECT_TRUE(log.ContainsSubstring("anim/clips/missing.json: cannot be read"));
  Step(3);
  // "Broken" is the first state and is entered even though it has no clip to play.
  EXPECT_TRUE(animator.IsInState("Broken"));
  animator.Play("Fine");
  Step(1);
  EXPECT_FLOAT_EQ(object.transform().localPosition().x, 3.0f);

  // Another Animator with the same controller, and a controller that does not exist.
  auto& other = world.CreateObject("Other").AddComponent<engine::Animator>();
  other.SetController("shaky");
  other.SetController("absent");
  other.SetController("absent");
  Step(1);
  // The 2 from before plus 1 for "absent". Using "shaky" again and asking for "absent" twice add
  // nothing, since a failed file is reported once.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 3u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.ContainsSubstring("anim/controllers/absent.json: cannot be read"));
  EXPECT_EQ(other.runtimeController(), nullptr);
}

}  // namespace
