#include "vacuum_prefab.h"

namespace scenes {

namespace {

// Handling: a constant steering force F settles at v = F / mass x (1 / drag + dt). With the
// class-1 force of 400 x 0.72 N this mass and drag give about 4 units a second, reached in a
// fifth of a second and lost as fast on release: responsive, and no sliding.
constexpr double kMass = 13.5;
constexpr double kDrag = 6.0;
constexpr int kFreezeRotationAndHeight = 116;  // rotation x, y, z and position y
constexpr int kPlayerLayer = 10;
constexpr int kNozzleLayer = 11;
constexpr int kHoseSegmentLayer = 20;
constexpr double kHudScale = 0.006;       // world units per canvas unit of the floating HUD
constexpr double kHoseRideHeight = 0.05;  // the height the frame step holds segments 2 and 3 at
// The body trails this far behind the head (at scale 1): far enough for the hose between them
// to show.
constexpr double kBodyDistance = 1.5;

Json Label(Ids& ids, const std::string& name, const Json& rect, const std::string& text, int size, int* id) {
  Json object = Object(ids, name);
  Add(object, rect);
  Json label = Component("Text", Json{{"text", text},
                                      {"fontSize", size},
                                      {"fontStyle", 1},
                                      {"alignment", 4},
                                      {"wrap", false},
                                      {"color", "#FFFFFF"}});
  label["id"] = *id = ids.Next();
  Add(object, label);
  Add(object, Component("Outline", Json{{"effectColor", "#3D4454"}, {"effectDistance", V2(3, -3)}}));
  return object;
}

// The floating HUD over the vacuum: name, stars, the level bar with its percentage, the flag.
Json Hud(Ids& ids, int& hudId, int& nameText, int& scoreText, int& starId, int& barSlider, int& barText,
         int& barFill, int& flagImage) {
  Json hud = Object(ids, "HUD", &hudId);
  hud["active"] = false;  // shown when the round begins
  Place(hud, V3(0, 1.7, 0), nullptr, kHudScale);
  Add(hud, Rect(V2(0.5, 0.5), V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(420, 220)));
  Add(hud, Component("Canvas", Json{{"renderMode", 1}, {"dynamicPixelsPerUnit", 2}}));
  Add(hud, Component("Billboard"));

  AddChild(hud, Label(ids, "Name", Rect(V2(0, 1), V2(1, 1), V2(0.5, 1), V2(0, 0), V2(0, 64)), "Player", 52,
                      &nameText));
  AddChild(hud, Label(ids, "Score", Rect(V2(0, 0), V2(1, 0), V2(0.5, 0), V2(0, 0), V2(0, 44)), "0 pts", 34,
                      &scoreText));

  Json stars = Object(ids, "Stars");
  Add(stars, Rect(V2(0.5, 1), V2(0.5, 1), V2(0.5, 1), V2(0, -64), V2(300, 40)));
  Add(stars, Component("HorizontalLayoutGroup", Json{{"spacing", 4}, {"childAlignment", 4}}));
  Json star = Object(ids, "Star", &starId);
  Add(star, Rect(V2(0, 0.5), V2(0, 0.5), V2(0.5, 0.5), V2(0, 0), V2(40, 40)));
  Add(star, Component("Image", Json{{"sprite", "star"}, {"color", "#FFC93C"}}));
  AddChild(stars, star);
  AddChild(hud, stars);

  int barId = 0;
  Json bar = Object(ids, "LevelBar", &barId);
  Add(bar, Rect(V2(0.5, 0.5), V2(0.5, 0.5), V2(0.5, 0.5), V2(0, -24), V2(300, 40)));
  Add(bar, Component("Image", Json{{"sprite", "bar"}, {"imageType", 1}, {"color", "#3D4454B0"}}));
  int fillId = 0;
  Json fill = Object(ids, "Fill", &fillId);
  Add(fill, Rect(V2(0, 0), V2(1, 1), V2(0, 0.5), V2(0, 0), V2(-8, -8)));
  Json fillImage = Component(
      "Image",
      Json{{"sprite", "bar"}, {"imageType", 2}, {"fillMethod", 0}, {"fillAmount", 0}, {"color", "#2EC4B6"}});
  fillImage["id"] = barFill = ids.Next();
  Add(fill, fillImage);
  AddChild(bar, fill);
  AddChild(bar, Label(ids, "Percent", Rect(V2(0, 0), V2(1, 1), V2(0.5, 0.5), V2(0, 0), V2(0, 0)), "0%", 28,
                      &barText));
  Json slider = Component(
      "Slider", Json{{"value", 0}, {"interactable", false}, {"fillRect", Ref(fillId, "RectTransform")}});
  slider["id"] = barSlider = ids.Next();
  Add(bar, slider);
  AddChild(hud, bar);

  Json flag = Object(ids, "Flag");
  flag["active"] = false;
  Add(flag, Rect(V2(0, 1), V2(0, 1), V2(1, 1), V2(-8, 0), V2(84, 56)));
  Json flagSprite = Component("Image", Json{{"sprite", "flag_de"}});
  flagSprite["id"] = flagImage = ids.Next();
  Add(flag, flagSprite);
  AddChild(hud, flag);
  return hud;
}

// The growth ring lying flat around the vacuum.
Json Ring(Ids& ids, int& ringImage) {
  Json ring = Object(ids, "Ring");
  Place(ring, V3(0, 0.03, 0), V3(90, 0, 0), 0.01);
  Add(ring, Rect(V2(0.5, 0.5), V2(0.5, 0.5), V2(0.5, 0.5), V2(0, 0), V2(170, 170)));
  Add(ring, Component("Canvas", Json{{"renderMode", 1}}));
  Json track = Object(ids, "Track");
  Add(track, Rect(V2(0, 0), V2(1, 1), V2(0.5, 0.5), V2(0, 0), V2(0, 0)));
  Add(track, Component("Image", Json{{"sprite", "ring"}, {"color", "#FFFFFF55"}}));
  AddChild(ring, track);
  Json fill = Object(ids, "Fill");
  Add(fill, Rect(V2(0, 0), V2(1, 1), V2(0.5, 0.5), V2(0, 0), V2(0, 0)));
  Json image = Component("Image", Json{{"sprite", "ring"},
                                       {"imageType", 2},
                                       {"fillMethod", 2},
                                       {"fillOrigin", 2},
                                       {"fillAmount", 0},
                                       {"color", "#FFFFFF"}});
  image["id"] = ringImage = ids.Next();
  Add(fill, image);
  AddChild(ring, fill);

  // The size class as a number on the ring, shown when the player asks for it.
  Json badge = Object(ids, "SizeClass");
  Add(badge, Rect(V2(0.5, 0.5), V2(0.5, 0.5), V2(0.5, 0.5), V2(0, -100), V2(64, 64)));
  Json disc = Component("Image", Json{{"sprite", "circle"}, {"color", "#3D4454"}, {"enabled", false}});
  const int discId = ids.Next();
  disc["id"] = discId;
  Add(badge, disc);
  int numberId = 0;
  Json number = Label(ids, "Number", Rect(V2(0, 0), V2(1, 1), V2(0.5, 0.5), V2(0, 0), V2(0, 0)), "", 44, &numberId);
  for (Json& component : number["components"]) {
    if (component["type"] == "Text") component["enabled"] = false;
  }
  AddChild(badge, number);
  Add(badge, Component("SizeClassLabel", Json{{"number", Ref(numberId)}, {"backing", Ref(discId)}}));
  AddChild(ring, badge);
  return ring;
}

Json SkinModel(Ids& ids, const std::string& skin, const std::string& mesh) {
  Json model = Object(ids, "Model - " + skin);
  model["active"] = false;  // PlayerSkin shows one at a time
  Add(model, Renderer(mesh, "#FFFFFF"));
  return model;
}

}  // namespace

Json VacuumPrefab(const std::vector<VacuumSkin>& skins, const Json& plugWireAttach, bool rival) {
  Ids ids;
  int rootId = 0;
  Json root = Object(ids, rival ? "RivalVacuum" : "Vacuum", &rootId);
  root["layer"] = kPlayerLayer;

  // The moving part: the head with every skin's head model.
  int modelId = 0, animatorId = 0;
  Json model = Object(ids, "Model", &modelId);
  Json animator = Component("Animator", Json{{"controller", "effects"}});
  animator["id"] = animatorId = ids.Next();
  Add(model, animator);
  Json head = Object(ids, "Head");
  head["layer"] = kPlayerLayer;
  Add(head, Component("BoxCollider", Json{{"center", V3(0, 0.38, 0)}, {"size", V3(0.9, 0.62, 0.9)}}));
  for (const VacuumSkin& skin : skins)
    AddChild(head, SkinModel(ids, skin.name, "vacuum/" + skin.name + ".head"));
  Json headHose = Object(ids, "HoseAttachPoint");
  Place(headHose, skins.empty() ? VacuumRig{}.headHoseAttach : skins.front().rig.headHoseAttach);
  AddChild(head, headHose);
  AddChild(model, head);
  int fxId = 0;
  Json fx = Object(ids, "SizeUpFX");
  Place(fx, V3(0, 0.5, 0));
  Json particles = Component("ParticleSystem", Json{{"startColor", "#FFC93C"},
                                                    {"startLifetime", 0.6},
                                                    {"startSpeed", 3},
                                                    {"startSize", 0.35},
                                                    {"rate", 0},
                                                    {"coneAngle", 60},
                                                    {"fadeOut", true}});
  particles["id"] = fxId = ids.Next();
  Add(fx, particles);
  AddChild(model, fx);
  AddChild(root, model);

  // The mouth: a small trigger poking out in front of the head, so that pulled things reach it
  // before they touch the head's solid box.
  int mouthId = 0;
  Json mouth = Object(ids, "Mouth", &mouthId);
  mouth["layer"] = kNozzleLayer;
  Place(mouth, V3(0, 0.22, 0.58));
  Add(mouth, Component("BoxCollider", Json{{"isTrigger", true}, {"size", V3(0.72, 0.44, 0.34)}}));
  Add(mouth, Component("HooverCollect"));
  AddChild(root, mouth);

  // The suction area: a world box around a point ahead of the nozzle (only its size is read).
  Json suction = Object(ids, "Suction");
  Place(suction, V3(0, 0.3, 1.2));
  Add(suction,
      Component("BoxCollider", Json{{"enabled", false}, {"isTrigger", true}, {"size", V3(1.9, 1.4, 1.9)}}));
  Add(suction, Component("HooverSuck", Json{{"suctionPoint", Ref(mouthId)}}));
  AddChild(root, suction);

  Json shadow = Object(ids, "Shadow");
  Place(shadow, V3(0, 0.02, -0.05), nullptr, V3(1.15, 0.01, 1.15));
  Add(shadow, Renderer("Cylinder", "#3D445440", "Transparent"));
  Add(shadow, Component("Shadow", Json{{"height", 0.015}}));
  AddChild(root, shadow);

  int hudId = 0, nameText = 0, scoreText = 0, starId = 0, barSlider = 0, barText = 0, barFill = 0,
      flagImage = 0;
  AddChild(root, Hud(ids, hudId, nameText, scoreText, starId, barSlider, barText, barFill, flagImage));
  int ringImage = 0;
  AddChild(root, Ring(ids, ringImage));

  // The trailing segments: the canister body with every skin's body model, a bare cord point
  // and the plug. They leave the player's subtree when it starts.
  int trail1 = 0, trail2 = 0, trail3 = 0;
  Json body = Object(ids, "Trail1", &trail1);
  body["layer"] = kHoseSegmentLayer;
  Place(body, V3(0, 0, -kBodyDistance));
  Add(body,
      Component("SphereCollider", Json{{"isTrigger", true}, {"center", V3(0, 0.4, 0)}, {"radius", 0.45}}));
  Json bodyHose = Object(ids, "HoseAttachPoint");
  Place(bodyHose, skins.empty() ? VacuumRig{}.bodyHoseAttach : skins.front().rig.bodyHoseAttach);
  AddChild(body, bodyHose);
  Json bodyWire = Object(ids, "WireAttachPoint");
  Place(bodyWire, skins.empty() ? VacuumRig{}.bodyWireAttach : skins.front().rig.bodyWireAttach);
  AddChild(body, bodyWire);
  for (const VacuumSkin& skin : skins) {
    Json skinBody = SkinModel(ids, skin.name, "vacuum/" + skin.name + ".body");
    Json attach = Object(ids, "HoseAttachPoint");
    Place(attach, skin.rig.bodyHoseAttach);
    AddChild(skinBody, attach);
    Json crown = Object(ids, "Crown");
    crown["active"] = false;  // worn by the round's leader
    Place(crown, skin.rig.crown);
    Add(crown, Renderer("vacuum/crown", "#FFFFFF"));
    AddChild(skinBody, crown);
    AddChild(body, skinBody);
  }
  AddChild(root, body);
  Json cord = Object(ids, "Trail2", &trail2);
  Place(cord, V3(0, kHoseRideHeight, -kBodyDistance - 1));
  AddChild(root, cord);
  Json plug = Object(ids, "Trail3", &trail3);
  Place(plug, V3(0, kHoseRideHeight, -kBodyDistance - 1.5));
  // The cord's end rides a hair above the floor; the plug's model sits back down on it.
  Json plugModel = Object(ids, "Plug");
  Place(plugModel, V3(0, -kHoseRideHeight, 0));
  Add(plugModel, Renderer("vacuum/plug", "#FFFFFF"));
  AddChild(plug, plugModel);
  Json plugWire = Object(ids, "WireAttachPoint");
  Place(plugWire, V3(plugWireAttach[0].get<double>(), plugWireAttach[1].get<double>() - kHoseRideHeight,
                     plugWireAttach[2].get<double>()));
  AddChild(plug, plugWire);
  AddChild(root, plug);

  Add(root, Component("Rigidbody", Json{{"mass", kMass},
                                        {"drag", kDrag},
                                        {"useGravity", false},
                                        {"isKinematic", true},
                                        {"constraints", kFreezeRotationAndHeight}}));
  Json player = Component(rival ? "AIPlayer" : "Player");
  player["isAI"] = rival;
  player["trailBone1Distance"] = kBodyDistance;
  player["trailBone1"] = Ref(trail1);
  player["trailBone2"] = Ref(trail2);
  player["trailBone3"] = Ref(trail3);
  player["middleAnimation"] = Ref(animatorId);
  player["hud"] = Ref(hudId);
  player["hudPlayerName"] = Ref(nameText);
  player["hudPlayerScore"] = Ref(scoreText);
  player["starTemplate"] = Ref(starId);
  player["levelBar"] = Ref(barSlider);
  player["levelBarText"] = Ref(barText);
  player["levelBarFill"] = Ref(barFill);
  player["flag"] = Ref(flagImage);
  player["levelUpCircle"] = Ref(ringImage);
  player["psSizeUp"] = Ref(fxId);
  Add(root, player);
  Add(root, Component("PlayerSkin", Json{{"hoseMaterial", Json{{"shader", "Lines"}, {"color", "#3D4454"}}},
                                         {"trailBone1", Ref(trail1)},
                                         {"trailBone2", Ref(trail2)},
                                         {"trailBone3", Ref(trail3)}}));
  return root;
}

}  // namespace scenes
