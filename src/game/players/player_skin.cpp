/*
 * Switches the object tree to one skin's models and keeps two lines strung between them.
 * Initialise runs once, from Start or earlier through SetSkin with forceInit; it finds the attach
 * points and creates the lines. SetSkin then moves the hose's start to the point on the shown
 * model and, when there is a player, lays the trailing segments out behind the head. LateUpdate
 * redraws the lines from the references these two leave behind.
 */
#include "game/players/player_skin.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/economy/skin_manager.h"
#include "game/game_setup.h"
#include "game/players/base_player.h"

namespace game {

namespace {
constexpr const char* kModelPrefix = "Model - ";
}

void PlayerSkin::Reflect(engine::FieldVisitor& v) {
  v.Field("hoseMaterial", hoseMaterial);
  v.Field("trailBone1", trailBone1);
  v.Field("trailBone2", trailBone2);
  v.Field("trailBone3", trailBone3);
}

void PlayerSkin::Awake() {
  ply = sceneObject().GetComponent<BasePlayer>();
}

void PlayerSkin::Start() {
  Initialise();
}

void PlayerSkin::Initialise() {
  // The flag makes Start do nothing after SetSkin has forced the set-up: a second run would create
  // another pair of lines and put hoseStart back on the segment's own point.
  if (init) return;
  init = true;
  ply = sceneObject().GetComponent<BasePlayer>();
  // A display model has no player: its scene names the segments instead.
  if (ply) {
    trailBone1 = ply->trailBone1;
    trailBone2 = ply->trailBone2;
    trailBone3 = ply->trailBone3;
  }
  engine::SceneObject& root = sceneObject();
  hoseStart = trailBone1 ? trailBone1->Find("HoseAttachPoint") : nullptr;
  hoseEnd = root.Find("Model/Head/HoseAttachPoint");
  wireStart = trailBone1 ? trailBone1->Find("WireAttachPoint") : nullptr;
  wireEnd = trailBone3 ? trailBone3->Find("WireAttachPoint") : nullptr;
  wireMid = trailBone2;

  mainHose = &MakeLine("Hose", kHoseWidth, 2);
  trailWire = &MakeLine("Wire", kWireWidth, 3);
}

engine::LineRenderer& PlayerSkin::MakeLine(const char* name, float width, int points) {
  engine::SceneObject& object = world().CreateObject(name, &sceneObject());
  object.SetLayer(layers::kHose);
  auto& line = object.AddComponent<engine::LineRenderer>();
  line.material = hoseMaterial;
  line.SetWidth(width, width);
  line.SetPositionCount(points);
  return line;
}

// Switches off every "Model - " child of `holder` and switches on the one of `skinName`.
engine::SceneObject* PlayerSkin::ShowOnly(engine::SceneObject* holder, const std::string& skinName) {
  if (!holder) return nullptr;
  for (engine::SceneObject* child : holder->children()) {
    // Only children whose name contains the prefix are touched, so attach points beside the models
    // stay as they are. With an unknown skin name the models all stay off and the result is
    // nullptr.
    if (child->name().find(kModelPrefix) != std::string::npos) child->SetActive(false);
  }
  engine::SceneObject* shown = holder->Find(kModelPrefix + skinName);
  if (shown) shown->SetActive(true);
  return shown;
}

void PlayerSkin::SetSkin(const std::string& skinName, bool forceInit) {
  if (forceInit) Initialise();
  shownSkin_ = skinName;
  const HooverCharacter* record = SkinManager::instance ? SkinManager::instance->GetSkin(skinName) : nullptr;
  // Holds a copy of the record, or nothing for an unknown name, in which case the hose keeps its
  // colour.
  skin = record ? std::optional<HooverCharacter>(*record) : std::nullopt;

  engine::SceneObject& root = sceneObject();
  ShowOnly(root.Find("Model/Head"), skinName);
  if (mainHose && skin) mainHose->material.SetColor(skin->hoseColor);

  if (engine::SceneObject* badge = root.Find("Canvas/New")) {
    const std::vector<std::string>* fresh =
        SkinManager::instance ? &SkinManager::instance->unlockedSkinsShopMarkers : nullptr;
    badge->SetActive(fresh && std::find(fresh->begin(), fresh->end(), skinName) != fresh->end());
  }

  // The player's link comes first because the local trailBone1 is copied from it only in
  // Initialise, which may not have run yet.
  engine::SceneObject* segment = ply ? ply->trailBone1.Get() : trailBone1.Get();
  engine::SceneObject* model = ShowOnly(segment, skinName);
  hoseStart = model ? model->Find("HoseAttachPoint") : nullptr;
  if (!ply) return;

  ply->crown = model ? model->Find("Crown") : nullptr;
  engine::SceneObject* head = root.Find("Model/Head");
  const glm::vec3 forward = root.transform().forward();
  glm::vec3 at = head ? head->transform().position() : root.transform().position();
  const float lengths[] = {ply->trailBone1Distance, ply->trailBone2Distance, ply->trailBone3Distance};
  const engine::Ref<engine::SceneObject>* segments[] = {&ply->trailBone1, &ply->trailBone2, &ply->trailBone3};
  for (int i = 0; i < 3; ++i) {
    // The distances add up from the head: 0.5, 0.4 and 0.4 would put the segments 0.5, 0.9 and 1.3
    // behind it. A missing segment still takes up its distance.
    at -= forward * lengths[i];
    if (*segments[i]) (*segments[i])->transform().SetPosition(at);
  }
  if (ply->trailBone1) ply->trailBone1->transform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
}

void PlayerSkin::LateUpdate() {
  // A shown skin without a start point leaves both lines in their last state.
  if (!hoseStart) return;
  // A rival's segments are switched off: it has no hose, so its lines do not show either.
  const bool shown = hoseStart->activeInHierarchy();
  if (mainHose && mainHose->enabled() != shown) mainHose->SetEnabled(shown);
  if (trailWire && trailWire->enabled() != shown) trailWire->SetEnabled(shown);
  if (!shown) return;
  const float dt = static_cast<float>(world().time().deltaTime());
  const float blend = std::min(dt * 5.0f, 1.0f);  // a long frame must not overshoot
  const float scale = transform().localScale().x;
  if (mainHose && hoseEnd) {
    mainHose->SetPosition(0, hoseStart->transform().position());
    mainHose->SetPosition(1, hoseEnd->transform().position());
    // Eases towards the settled width: at scale 2 the target is 0.25, so from 0.15 a frame of 0.02
    // s (blend 0.1) gives 0.16.
    const float width = glm::mix(mainHose->startWidth, scale * kHosePerScale, blend);
    mainHose->SetWidth(width, width);
  }
  if (trailWire && wireStart && wireMid && wireEnd) {
    trailWire->SetPosition(0, wireStart->transform().position());
    trailWire->SetPosition(1, wireMid->transform().position());
    trailWire->SetPosition(2, wireEnd->transform().position());
    const float width = glm::mix(trailWire->startWidth, scale * kWirePerScale, blend);
    trailWire->SetWidth(width, width);
  }
}

}  // namespace game
