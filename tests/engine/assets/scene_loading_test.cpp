// Scene and prefab files: what loads, how references resolve, and how bad files are refused.

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_types.h"
#include "engine/core/layers.h"
#include "support/test_world.h"

namespace {

// Loads scene and prefab files into a test world and checks the objects, references and log lines
// that come out. Probe is the component those files name: Reflect ties its members to JSON keys,
// while Awake and Start add lines to a journal through this global pointer, because Probes are
// created by type name and no test can hand them a vector. SceneLoading sets the pointer,
// registers Probe, names a layer and moves the asset root before the first load, and its
// destructor resets the pointer and the root.
std::vector<std::string>* gJournal = nullptr;

class Probe : public engine::Behaviour {
 public:
  void Awake() override {
    // The suffix records whether Manager could already be found at this moment, which is how a
    // test can tell that waking waits for the whole scene.
    if (gJournal) gJournal->push_back("Awake " + label + (world().Find("Manager") ? " sees Manager" : ""));
  }
  void Start() override {
    if (gJournal) gJournal->push_back("Start " + label);
  }
  // The strings are the keys used in the files and in log messages, so renaming one breaks the
  // fixtures. They need not match the member: `template` is a C++ keyword, hence templateObject.
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("target", target);
    v.Field("head", head);
    v.Field("partnerProbe", partnerProbe);
    v.Field("template", templateObject);
    v.Field("tint", tint);
    v.Field("turn", turn);
  }
  // The default matters: a file with a value of the wrong type for "speed" must leave this 1 in
  // place.
  float speed = 1.0f;
  std::string label;
  engine::Ref<engine::SceneObject> target, head, templateObject;
  engine::Ref<Probe> partnerProbe;
  glm::vec4 tint{1.0f};
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat turn{1, 0, 0, 0};
};

class SceneLoading : public testing_support::TestWorld {
 protected:
  SceneLoading() {
    gJournal = &journal;
    engine::ComponentTypes::Global().Register<Probe>("Probe");
    // Lets scene files give the layer by name; the tests expect 13 back as the number.
    engine::Layers::SetName(13, "Pickups");
    // Set before LoadBuildList, which takes no path of its own. The member `scenes` is created
    // earlier still, ahead of this constructor's body.
    engine::SetAssetRoot(testing_support::FixturePath("assets"));
    scenes.LoadBuildList();
  }
  ~SceneLoading() override {
    // Cleared while `journal` still exists, since members are destroyed after this body and Probes
    // may outlive them in the base's world.
    gJournal = nullptr;
    engine::SetAssetRoot(VACUVIA_SOURCE_ASSETS);
  }

  std::vector<std::string> journal;
  engine::SceneManager& scenes = world.AddSystem<engine::SceneManager>(world);
};

TEST_F(SceneLoading, ObjectsFieldsReferencesAndPrefabInstances) {
  engine::Scene* scene = scenes.LoadScene(0);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name, "good");
  EXPECT_EQ(scene->buildIndex, 0);
  EXPECT_EQ(log.Count(engine::log::Level::Error) + log.Count(engine::log::Level::Warn), 0u);

  auto* manager = world.Find("Manager")->GetComponent<Probe>();
  auto* bench = world.Find("Bench A");
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(manager->speed, 3.5f);
  EXPECT_EQ(manager->label, "hello");
  EXPECT_EQ(manager->target.Get(), bench);
  EXPECT_EQ(manager->head.Get(), bench->Find("Seat"));
  // The reference resolves to the Probe component on the bench, where `target` above resolves to
  // the object itself.
  EXPECT_EQ(manager->partnerProbe.Get(), bench->GetComponent<Probe>());
  // The tint comes from an 8-bit channel: 128 / 255 = 0.502, not exactly one half.
  EXPECT_NEAR(manager->tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(glm::degrees(glm::angle(manager->turn)), 90.0f, 1e-3f);

  // The instance: its own overrides over the template's values, its internal reference remapped.
  auto* benchProbe = bench->GetComponent<Probe>();
  EXPECT_EQ(benchProbe->label, "bench");
  EXPECT_EQ(benchProbe->speed, 9.0f);
  // Must be the Seat of this instance. A reference copied as it stands would point into the
  // template.
  EXPECT_EQ(benchProbe->target.Get(), bench->Find("Seat"));
  EXPECT_FALSE(bench->Find("Seat")->activeSelf());
  EXPECT_EQ(bench->layer(), 13);
  EXPECT_EQ(bench->transform().position(), glm::vec3(1, 0, 2));

  // A template reference names the hidden template, which never woke and is never found.
  ASSERT_NE(manager->templateObject, nullptr);
  EXPECT_FALSE(manager->templateObject->activeInHierarchy());
  EXPECT_FALSE(manager->templateObject->GetComponent<Probe>()->isAwake());
  EXPECT_EQ(world.Find("Bench"), nullptr);

  // Inactive subtrees keep their components asleep.
  auto* inner = world.Find("Folder");
  // Find passes over inactive objects, so a null result here means that the folder is switched
  // off.
  EXPECT_EQ(inner, nullptr);
  EXPECT_THAT(journal, ::testing::Contains("Awake hello sees Manager"));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains(::testing::HasSubstr("inner"))));
}

TEST_F(SceneLoading, AwakeSeesTheWholeSceneAndStartRunsBeforeAWaitingRoutineResumes) {
  // One object per frame stretches the load over several frames, so there are states in between to
  // observe.
  scenes.SetObjectsPerFrame(1);
  auto operation = scenes.LoadSceneAsync(0, engine::LoadSceneMode::Additive);
  std::vector<float> progress;
  while (!operation->isDone()) {
    Step();
    progress.push_back(operation->progress());
    // Ends the test if the load never completes, which would otherwise loop forever.
    ASSERT_LT(progress.size(), 100u);
  }
  EXPECT_GT(progress.size(), 2u) << "the load is spread over frames";
  // Progress may stand still between frames but must not go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_THAT(journal, ::testing::Contains("Awake bench sees Manager"))
      << "Awake runs once every object of the scene is in place";
  // The loop stops right after the Step that finished the load, and no further frame runs before
  // this check.
  EXPECT_THAT(journal, ::testing::Contains("Start hello")) << "Start ran in the frame the load completed";
}

TEST_F(SceneLoading, BadEntriesAreLoggedWithFileAndPlaceAndTheRestLoads) {
  engine::Scene* scene = scenes.LoadScene(1);
  // Faulty entries do not fail the load: the scene is still returned, with the rest in it.
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(world.Find("Kept"), nullptr);
  EXPECT_NE(world.Find("AlsoKept"), nullptr);
  auto* probe = world.Find("Kept")->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->speed, 1.0f);

  // Each place is a path into the JSON with indices as in the file. Skipped entries still count,
  // so the component after the unknown one is 1, not 0.
  const std::vector<std::string> expected = {
      "scenes/broken.json: /objects/0/components/0: unknown component type 'NoSuchType'; it is skipped",
      "/objects/0/components/1/speed: expected a number, got string; the field keeps its value",
      "/objects/0/components/1/bogus: Probe has no field 'bogus'; it is ignored",
      "scenes/broken.json: /objects/0/components/1/target: dangling reference to id 999",
      "/objects/1/prefab: unknown prefab 'NoSuchPrefab'; the object is skipped",
      "/objects/2/layer: unknown layer \"NoSuchLayer\"",
      "prefabs/NoSuchPrefab.json: cannot be read; it is skipped",
  };
  for (const std::string& line : expected) EXPECT_TRUE(log.ContainsSubstring(line)) << line;
}

TEST_F(SceneLoading, UnreadableFilesAreRefusedAndTheGameGoesOn) {
  // Three ways to fail: a listed scene without its file, a file cut short, and an index outside
  // the list. Each call still returns an operation, and the failure shows in failed() once frames
  // have run.
  auto missing = scenes.LoadSceneAsync(2);
  auto truncated = scenes.LoadSceneFileAsync("scenes/truncated.json", "truncated");
  auto outOfRange = scenes.LoadSceneAsync(7);
  Step(3);
  EXPECT_TRUE(missing->failed());
  EXPECT_TRUE(truncated->failed());
  EXPECT_TRUE(outOfRange->failed());
  EXPECT_TRUE(log.ContainsSubstring("scenes/missing.json: cannot be read"));
  EXPECT_TRUE(log.ContainsSubstring("scenes/truncated.json: not valid JSON at byte"));
  EXPECT_TRUE(log.ContainsSubstring("No scene at build index 7"));
}

TEST_F(SceneLoading, SingleLoadReplacesScenesButKeepsSurvivors) {
  auto& survivor = world.CreateObject("Survivor");
  world.DontDestroyOnLoad(survivor);
  world.CreateObject("Doomed");
  // Called without a mode, which replaces the loaded scenes; the other tests ask for Additive by
  // name.
  scenes.LoadScene(0);
  EXPECT_EQ(world.Find("Doomed"), nullptr);
  EXPECT_EQ(world.Find("Survivor"), &survivor);
  EXPECT_EQ(world.activeScene().name, "good");
}

TEST_F(SceneLoading, RepeatedLoadCopyDestroyLeavesNoObjects) {
  // Taken before the first load, so the prefab templates built during the loop count as growth,
  // which the slack of 8 below allows for.
  const std::size_t live = engine::Object::LiveCount();
  for (int i = 0; i < 5; ++i) {
    engine::Scene* scene = scenes.LoadScene(0, engine::LoadSceneMode::Additive);
    world.Instantiate(*world.Find("Bench A"));
    Step();
    world.UnloadScene(*scene);
    // Clears what unloading the one scene leaves behind, such as a copy that was placed in another
    // scene.
    for (auto* s : world.SceneList()) {
      // A copy of the list, because destroying a root changes `roots` while the loop is still
      // walking it.
      std::vector<engine::SceneObject*> roots = s->roots;
      for (auto* r : roots) world.DestroyImmediate(r);
    }
  }
  // Only the prefab templates, built once, stay.
  EXPECT_LE(engine::Object::LiveCount(), live + 8);
}

// Values of the wrong kind at the object keys and inside references: each is logged where it
// is, and none is read as something else.
TEST_F(SceneLoading, WrongKindsOfValueAreLoggedAndNeverMisread) {
  // The process id keeps test processes running side by side from sharing the file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("revcore_bad_values_" + std::to_string(::getpid()) + ".json");
  {
    // The enclosing block closes the stream, so the text is fully written before LoadSceneFile
    // opens it.
    std::ofstream out(file);
    // The layer number is 2^32 + 13. Cut to 32 bits it would become 13, the layer the fixture
    // names, and the mistake would pass for a valid layer.
    out << R"({"objects": [
      {"id": 1, "name": "Target", "children": [{"name": "Seat"}]},
      {"name": 5, "layer": 4294967309, "overrides": {"path": "Seat"},
       "components": [{"type": "Probe", "target": {"ref": 1, "path": 5}, "partnerProbe": {"ref": 1, "type": 5},
                       "template": {"prefab": 5}}]}
    ]})";
  }
  engine::Scene* scene = scenes.LoadSceneFile(file, "bad values");
  // Removed before the first ASSERT, which could leave the test early and the file behind.
  std::filesystem::remove(file);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->roots.size(), 2u);
  // Taken by index because its name is one of the bad values. Seat is a child of Target, so it is
  // not among the roots.
  engine::SceneObject& object = *scene->roots[1];
  auto* probe = object.GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(object.layer(), 0) << "an out-of-range layer number must not wrap onto a real layer";
  EXPECT_EQ(probe->target, nullptr) << "a path that is not a string must not leave the reference on its base";
  EXPECT_EQ(probe->partnerProbe, nullptr);
  EXPECT_EQ(probe->templateObject, nullptr);
  // Faults inside a reference are reported at the field that holds it, such as target, not at the
  // inner key.
  for (const char* place :
       {"/objects/1/name", "/objects/1/layer", "/objects/1/overrides", "/objects/1/components/0/target",
        "/objects/1/components/0/partnerProbe", "/objects/1/components/0/template"}) {
    EXPECT_TRUE(log.ContainsSubstring(place)) << place;
  }
}

}  // namespace
