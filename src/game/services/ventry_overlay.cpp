/*
 * Builds and refreshes the advert screen and the information pop-up for the current LocalVentry.
 * Create makes one persistent root and Build adds both screens below it; from then on Update calls
 * Refresh, which copies the layer's state into the objects. The overlay keeps no record of its own
 * about what is showing: its buttons only call the layer, and the next refresh shows the result.
 */
#include "game/services/ventry_overlay.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/local_ventry.h"
#include "game/services/ventry.h"

namespace game {

namespace {

constexpr glm::vec4 kScrim{0.05f, 0.06f, 0.10f, 0.96f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kPanel{0.98f, 0.97f, 0.94f, 1.0f};
constexpr glm::vec4 kInk{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 kAccent{0.20f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 kTrack{0.30f, 0.32f, 0.40f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// Equal anchors pin the object to one point of its parent, so size is its full size and does not
// follow the parent's.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Anchors at opposite corners with a zero size delta make the object fill its parent at whatever
// size that has.
void Stretch(engine::SceneObject& object) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.sizeDelta = glm::vec2(0.0f);
}

engine::Image& Panel(engine::World& world, engine::SceneObject& parent, const char* name, const char* sprite,
                     glm::vec4 color) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  Stretch(object);
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

engine::Text& Label(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec2 position,
                    glm::vec2 size, int fontSize, glm::vec4 color, bool bold) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  Place(object, glm::vec2(0.5f), position, size);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  text.alignment = engine::TextAnchor::MiddleCenter;
  return text;
}

engine::Button& ButtonWithLabel(engine::World& world, engine::SceneObject& parent, const char* name,
                                glm::vec2 position, const std::string& label) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  Place(object, glm::vec2(0.5f), position, {520.0f, 150.0f});
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = "button_rounded";
  image.imageType = engine::ImageType::Sliced;
  image.color = kAccent;
  auto& button = object.AddComponent<engine::Button>();
  Label(world, object, "Label", {0.0f, 0.0f}, {500.0f, 140.0f}, 64, kWhite, true).text = label;
  return button;
}

}  // namespace

VentryOverlay& VentryOverlay::Create(engine::World& world) {
  std::vector<VentryOverlay*> existing;
  world.FindObjectsOfType(existing, true);
  // A second call returns the overlay already there, so screens and button listeners are not built
  // twice.
  if (!existing.empty()) return *existing.front();
  engine::SceneObject& root = world.CreateObject("VentryOverlay");
  world.DontDestroyOnLoad(root);
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  auto& overlay = root.AddComponent<VentryOverlay>();
  overlay.Build();
  return overlay;
}

// Title, skip and OK texts are looked up here and stay as they are; the countdown and the pop-up
// body are read again during Refresh. Needs the component attached, since it uses world() and
// sceneObject().
void VentryOverlay::Build() {
  engine::World& w = world();
  engine::SceneObject& root = sceneObject();

  // The advert: a dark screen that swallows the pointer, a title, progress and skip.
  engine::Image& scrim = Panel(w, root, "Video", "white", kScrim);
  engine::SceneObject& screen = scrim.sceneObject();
  video = &screen;
  Label(w, screen, "Title", {0.0f, 260.0f}, {1000.0f, 160.0f}, 96, kWhite, true).text =
      Ventry::Localisation::GetLocalisedString("Ads.Advert");
  engine::SceneObject& track = w.CreateObject("Progress", &screen);
  Place(track, glm::vec2(0.5f), {0.0f, 40.0f}, {800.0f, 48.0f});
  auto& trackImage = track.AddComponent<engine::Image>();
  trackImage.sprite = "bar";
  trackImage.imageType = engine::ImageType::Sliced;
  trackImage.color = kTrack;
  // Fill covers the whole track; progress changes its fillAmount between 0 and 1, not its size.
  engine::Image& fill = Panel(w, track, "Fill", "bar", kAccent);
  fill.imageType = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  progressFill = &fill;
  countdown = &Label(w, screen, "Countdown", {0.0f, -60.0f}, {900.0f, 90.0f}, 52, kWhite, false);
  skipButton = &ButtonWithLabel(w, screen, "Skip", {0.0f, -320.0f},
                                Ventry::Localisation::GetLocalisedString("Ads.Skip"));
  skipButton->AddListener([] {
    // The layer is looked up at each click, so the listener holds no pointer that a later Install
    // could leave dangling.
    if (LocalVentry* services = LocalVentry::Current()) services->SkipRewardedVideo();
  });

  // The information pop-up: a dimmed screen and a panel with the text and OK.
  engine::Image& dim = Panel(w, root, "PopUp", "white", kDim);
  engine::SceneObject& popUpScreen = dim.sceneObject();
  popUp = &popUpScreen;
  engine::SceneObject& panel = w.CreateObject("Panel", &popUpScreen);
  Place(panel, glm::vec2(0.5f), {0.0f, 0.0f}, {900.0f, 640.0f});
  auto& panelImage = panel.AddComponent<engine::Image>();
  panelImage.sprite = "panel_rounded";
  panelImage.imageType = engine::ImageType::Sliced;
  panelImage.color = kPanel;
  popUpText = &Label(w, panel, "Body", {0.0f, 90.0f}, {780.0f, 340.0f}, 50, kInk, false);
  popUpOkButton = &ButtonWithLabel(w, panel, "Ok", {0.0f, -200.0f},
                                   Ventry::Localisation::GetLocalisedString("Generic.Ok"));
  popUpOkButton->AddListener([] {
    if (LocalVentry* services = LocalVentry::Current()) services->ClosePopUp();
  });
  // Sets both screens' visibility at once, so neither waits for the first Update to be hidden.
  Refresh();
}

void VentryOverlay::Update() {
  Refresh();
}

void VentryOverlay::Refresh() {
  LocalVentry* services = LocalVentry::Current();
  // Without a layer all three are false, so a true one below also means services is not null.
  const bool rewarded = services && services->IsRewardedVideoShowing();
  const bool interstitial = services && services->IsInterstitialShowing();
  const bool popUpShowing = services && services->IsPopUpShowing();

  if (video) video->SetActive(rewarded || interstitial);
  // Only a rewarded video can be skipped; an interstitial uses the same screen without the button.
  if (skipButton) skipButton->sceneObject().SetActive(rewarded);
  if (rewarded) {
    const float progress = services->RewardedVideoProgress();
    if (progressFill) progressFill->fillAmount = progress;
    if (countdown) {
      // Rounded up so that the count reaches 0 only at the end: at progress 0.75 of 10 seconds,
      // the 2.5 left show as 3.
      const int secondsLeft =
          static_cast<int>(std::ceil((1.0f - progress) * services->rewardedVideoSeconds()));
      std::string text = Ventry::Localisation::GetLocalisedString("Ads.RewardIn");
      // Only the first {0} is replaced; a text without it is shown unchanged.
      if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(secondsLeft));
      countdown->text = text;
    }
  } else if (interstitial) {
    // An interstitial shows no countdown, so the bar is full and the text left by an earlier video
    // is cleared.
    if (progressFill) progressFill->fillAmount = 1.0f;
    if (countdown) countdown->text.clear();
  }

  // Adverts take precedence: a pop-up opened meanwhile stays hidden and appears once the advert
  // ends, if it is still open.
  if (popUp) popUp->SetActive(popUpShowing && !rewarded && !interstitial);
  if (popUpShowing && popUpText) popUpText->text = services->PopUpText();
}

}  // namespace game
