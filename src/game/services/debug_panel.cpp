/*
 * Builds the panel's widgets in code, keeps them hidden until Enable, then turns clicks and two
 * keys into changes of progress and money. Typed characters gather as text in moneyField; SetMoney
 * parses that text and passes the amount to Money, and Say shows the outcome in statusText. Awake
 * has to run Build before Enable, since Enable switches on the objects that Build creates. The
 * debugging_ flag gates both the opening of the panel and the world labels, while the panel
 * object's own active flag is the only record of whether it is open. Each frame LateUpdate copies
 * the live DebugTextBoard entries into a pool of reused labels.
 */
#include "game/services/debug_panel.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/services/debug_text_board.h"
#include "game/services/ventry.h"

namespace game {
namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kPanel{0.16f, 0.17f, 0.22f, 0.97f};
constexpr glm::vec4 kField{0.98f, 0.97f, 0.94f, 1.0f};
constexpr glm::vec4 kInk{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 kKey{0.33f, 0.36f, 0.46f, 1.0f};
constexpr glm::vec4 kAction{0.20f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 kDanger{0.90f, 0.33f, 0.30f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

std::string Localised(const char* key) {
  return Ventry::Localisation::GetLocalisedString(key);
}

// The localised text with `value` in its "{0}".
std::string Localised(const char* key, const std::string& value) {
  // Only the first "{0}" is replaced, and 3 is its length. A text without the marker comes back
  // unchanged, so the value is then not shown.
  std::string text = Localised(key);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Pins the object to a single anchor point: both anchors are equal, so `size` is the widget's own
// size and not a margin against its parent.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Returns the image, not the object; callers reach the object through sceneObject() to hang
// children or a Button on it.
engine::Image& Box(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  Place(object, anchor, position, size);
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = "button_rounded";
  image.imageType = engine::ImageType::Sliced;
  image.color = color;
  return image;
}

engine::Text& Label(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec2 position,
                    glm::vec2 size, int fontSize, glm::vec4 color) {
  engine::SceneObject& object = world.CreateObject(name, &parent);
  Place(object, glm::vec2(0.5f), position, size);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = engine::TextAnchor::MiddleCenter;
  return text;
}

// The label is a child of the key's box with the same size, so its centred text sits in the middle
// of the key.
engine::Button& KeyButton(engine::World& world, engine::SceneObject& parent, const char* name,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color,
                          const std::string& label) {
  engine::Image& image = Box(world, parent, name, anchor, position, size, color);
  auto& button = image.sceneObject().AddComponent<engine::Button>();
  engine::Text& text = Label(world, image.sceneObject(), "Label", {0.0f, 0.0f}, size, 52, kWhite);
  text.fontStyle = engine::FontStyle::Bold;
  text.text = label;
  return button;
}

}  // namespace

void DebugPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("moneyField", moneyField);
  v.Field("statusText", statusText);
  v.Action("ResetAll", [this] { ResetAll(); });
  v.Action("UnlockAllSkins", [this] { UnlockAllSkins(); });
  v.Action("SetMoney", [this] { SetMoney(); });
}

void DebugPanel::Awake() {
  // A moneyField that is already set means the scene brings its own widgets, so nothing is built
  // over them.
  if (!moneyField) Build();
}

// Writes `value` only on success, so a caller's number survives bad input. " +42 " gives 42; "",
// "12a" and "2147483648" (one past the 32-bit maximum) are refused.
bool DebugPanel::ParseWholeNumber(std::string_view text, std::int32_t& value) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so the plus is removed by hand. The digit check
  // then keeps "+-5" from passing as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  }
  if (text.empty()) return false;
  std::int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Both checks are needed: the error covers text without a number and values out of range, the
  // end pointer covers leftovers such as the "a" of "12a".
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

// The managers are optional. A missing one is logged and passed over, so the money and the other
// manager are still reset.
void DebugPanel::ResetAll() {
  Money::Set(0.0);
  if (UpgradeManager::instance) {
    UpgradeManager::instance->ResetUpgrades();
  } else {
    engine::log::Warn("Debug panel: there is no UpgradeManager; the upgrades stay as they are");
  }
  if (SkinManager::instance) {
    SkinManager::instance->ResetAllUnlocks();
  } else {
    engine::log::Warn("Debug panel: there is no SkinManager; the skins stay as they are");
  }
  Say(Localised("DEBUG_RESET_DONE"));
}

void DebugPanel::UnlockAllSkins() {
  // Without the manager nothing has changed, so this leaves before the success message.
  if (!SkinManager::instance) {
    engine::log::Warn("Debug panel: there is no SkinManager; no skin was unlocked");
    return;
  }
  SkinManager::instance->UnlockAllSkins();
  Say(Localised("DEBUG_SKINS_UNLOCKED"));
}

void DebugPanel::SetMoney() {
  const std::string typed = moneyField ? moneyField->text : std::string();
  std::int32_t amount = 0;
  // An unset or empty field yields "", which the parser refuses, so it ends in the bad-number
  // message and never sets the money to 0.
  if (!ParseWholeNumber(typed, amount)) {
    Say(Localised("DEBUG_BAD_NUMBER", typed));
    return;
  }
  Money::Set(static_cast<double>(amount));
  Say(Localised("DEBUG_MONEY_SET", Currency::FormatWhole(amount)));
}

void DebugPanel::Say(const std::string& text) {
  if (statusText) statusText->text = text;
}

// Checks the length only, not the order of characters: "5-" can be typed and is refused later by
// SetMoney. The limit of 12 leaves room for the longest plain value, "-2147483648", with 11
// characters.
void DebugPanel::Type(char c) {
  if (!moneyField || moneyField->text.size() >= kMaxFieldLength) return;
  moneyField->text += c;
}

void DebugPanel::Erase() {
  if (moneyField && !moneyField->text.empty()) moneyField->text.pop_back();
}

bool DebugPanel::EnableIn(engine::World& world) {
  DebugPanel* panel = world.FindObjectOfType<DebugPanel>(true);
  if (!panel) {
    engine::log::Warn("--debug: the scene holds no DebugPanel");
    return false;
  }
  panel->Enable();
  return true;
}

// The flag has to be set before SetOpen, which keeps the panel hidden while debugging_ is false.
void DebugPanel::Enable() {
  debugging_ = true;
  if (toggle_) toggle_->SetActive(true);
  if (labels_) labels_->SetActive(true);
  SetOpen(true);
}

// Closing works at any time; a request to open before Enable leaves the panel hidden.
void DebugPanel::SetOpen(bool open) {
  if (panel_) panel_->SetActive(open && debugging_);
}

bool DebugPanel::isOpen() const {
  return panel_ && panel_->activeSelf();
}

void DebugPanel::Update() {
  // With the panel closed the keys are ignored, so pressing Enter during play can't change the
  // money.
  if (!isOpen()) return;
  // A desktop keyboard edits the field too: Backspace erases, Enter sets the money.
  if (auto* input = world().GetSystem<engine::Input>()) {
    if (input->GetKeyDown(engine::Key::Backspace)) Erase();
    if (input->GetKeyDown(engine::Key::Enter)) SetMoney();
  }
}

void DebugPanel::LateUpdate() {
  // Depends on debugging_ and not on isOpen(), so the labels stay on screen while the panel is
  // closed.
  if (debugging_) DrawLabels();
}

// Matches pooled labels to live entries by index and hides the surplus: with 3 entries and 5
// labels, labels 0 to 2 are filled and 3 and 4 are switched off. The pool grows to the largest
// number seen and does not shrink. The pointers in `live` lead into the board's own list, so they
// must not be kept beyond this call.
void DebugPanel::DrawLabels() {
  DebugTextBoard* board = DebugTextBoard::existing();
  engine::Camera* camera = engine::Camera::main(world());
  std::vector<const DebugTextBoard::Debug2String*> live;
  // With no board or no camera the list stays empty, and the loop below then hides every pooled
  // label.
  if (board && camera) live = board->Live(static_cast<float>(world().time().time()));
  for (std::size_t i = 0; i < live.size() || i < labelPool_.size(); ++i) {
    // The index rises by one a round, so adding one label is enough to make labelPool_[i] exist.
    if (i >= labelPool_.size()) {
      engine::Text& text = Label(world(), *labels_, "Label", {0.0f, 0.0f}, {600.0f, 60.0f}, 34, kWhite);
      labelPool_.emplace_back(&text);
    }
    engine::Text* text = labelPool_[i].Get();
    if (!text) continue;
    bool shown = false;
    if (i < live.size()) {
      text->text = live[i]->text;
      text->color = live[i]->color.value_or(DebugTextBoard::kDefaultColor);
      auto* rect = text->sceneObject().GetComponent<engine::RectTransform>();
      // A label is shown only when PlaceAtWorldPoint reports success; otherwise it is hidden for
      // this frame and tried again in the next.
      shown = rect && rect->PlaceAtWorldPoint(*camera, live[i]->pos);
    }
    text->sceneObject().SetActive(shown);
  }
}

// Creates the labels, the panel and the corner button in that order, because later siblings are
// drawn on top. All three start inactive and wait for Enable. The listeners capture `this`, so the
// buttons must not outlive the component; the canvas is made a child of its object.
void DebugPanel::Build() {
  engine::World& w = world();
  engine::SceneObject& root = w.CreateObject("Debug Canvas", &sceneObject());
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  canvas_ = &root;

  engine::SceneObject& labels = w.CreateObject("Labels", &root);
  labels.AddComponent<engine::RectTransform>().Stretch();
  labels.SetActive(false);
  labels_ = &labels;

  // The panel: a dimmed screen that keeps the pointer from the game, and the controls.
  engine::SceneObject& screen = w.CreateObject("Debug Panel", &root);
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& dim = screen.AddComponent<engine::Image>();
  dim.sprite = "white";
  dim.color = kDim;
  screen.SetActive(false);
  panel_ = &screen;
  engine::Image& body = Box(w, screen, "Body", glm::vec2(0.5f), {0.0f, 0.0f}, {900.0f, 1500.0f}, kPanel);
  engine::SceneObject& b = body.sceneObject();

  Label(w, b, "Title", {0.0f, 650.0f}, {800.0f, 110.0f}, 72, kWhite).text = Localised("DEBUG_TITLE");
  const glm::vec2 wide{700.0f, 120.0f};
  KeyButton(w, b, "Reset All", glm::vec2(0.5f), {0.0f, 500.0f}, wide, kDanger, Localised("DEBUG_RESET_ALL"))
      .AddListener([this] { ResetAll(); });
  KeyButton(w, b, "Unlock All Skins", glm::vec2(0.5f), {0.0f, 360.0f}, wide, kAction,
            Localised("DEBUG_UNLOCK_SKINS"))
      .AddListener([this] { UnlockAllSkins(); });

  engine::Image& field = Box(w, b, "Money Field", glm::vec2(0.5f), {0.0f, 210.0f}, {700.0f, 120.0f}, kField);
  moneyField = &Label(w, field.sceneObject(), "Text", {0.0f, 0.0f}, {660.0f, 110.0f}, 64, kInk);

  // The keypad, three keys a row.
  static constexpr const char* kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "<"};
  for (int i = 0; i < 12; ++i) {
    // Column is i % 3 and row is i / 3. Key "6" (i = 5) lands in column 2, row 1, at (230, -75).
    // Steps of 230 and 135 leave gaps of 20 between keys of 210 by 115.
    const glm::vec2 at{-230.0f + 230.0f * static_cast<float>(i % 3),
                       60.0f - 135.0f * static_cast<float>(i / 3)};
    const char key = kKeys[i][0];
    engine::Button& button = KeyButton(w, b, "Key", glm::vec2(0.5f), at, {210.0f, 115.0f}, kKey, kKeys[i]);
    if (key == '<') {
      button.AddListener([this] { Erase(); });
    } else {
      // The character is captured by value, because `key` is gone once this round of the loop
      // ends.
      button.AddListener([this, key] { Type(key); });
    }
  }
  KeyButton(w, b, "Set Money", glm::vec2(0.5f), {0.0f, -500.0f}, wide, kAction, Localised("DEBUG_SET_MONEY"))
      .AddListener([this] { SetMoney(); });
  statusText = &Label(w, b, "Status", {0.0f, -615.0f}, {820.0f, 80.0f}, 40, kWhite);
  KeyButton(w, b, "Close", glm::vec2(0.5f), {0.0f, -700.0f}, {400.0f, 80.0f}, kKey, Localised("DEBUG_CLOSE"))
      .AddListener([this] { SetOpen(false); });

  // Drawn after the panel, so it stays reachable over the dimmed screen.
  engine::Button& toggle = KeyButton(w, root, "Debug Button", {0.0f, 1.0f}, {130.0f, -90.0f},
                                     {220.0f, 110.0f}, kDanger, Localised("DEBUG_TITLE"));
  // Asks for the state at the moment of the click, so the button stays right after the Close key
  // has hidden the panel.
  toggle.AddListener([this] { SetOpen(!isOpen()); });
  toggle.sceneObject().SetActive(false);
  toggle_ = &toggle.sceneObject();
}

}  // namespace game
