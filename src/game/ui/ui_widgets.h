#pragma once
// The small widgets that dress the screens: the two-line game title, a text looked up by key,
// a text only English shows, recolourable elements, the wallet's display, and a layout holder.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Image;
class Shadow;
class Text;
}  // namespace engine

namespace game {

/// The game title in two lines: the first word of "MAIN_TITLE" on top, the second and " 3D"
/// below (a one-word title: "3D" below), both upper case.
class UITitleBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleTop;
  engine::Ref<engine::Text> titleBottom;

  /// The two lines for `title`.
  struct Lines {
    std::string top;
    std::string bottom;
  };
  static Lines Split(const std::string& title);

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
};

/// Its object's text becomes the localised `key` (upper case when `forceUppercase`) followed
/// by `append`, which is never raised.
class UITextLookupEx : public engine::Behaviour {
 public:
  std::string key;
  std::string append;
  bool forceUppercase = false;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
};

/// Empties its object's text each time it is enabled while the language is not English (the
/// text of "COLLECT_DIALOG_SINGLE" is not exactly "Collect").
class UINonEnglishTextRemover : public engine::Behaviour {
 public:
  void OnEnable() override;
};

/// Switches the image, text and text shadow on its object between the colours they had at
/// creation and the alternate ones (the upgrade buttons grey out what the player cannot buy).
class UIRecolorable : public engine::Behaviour {
 public:
  glm::vec4 altColor{1.0f};
  glm::vec4 shadowAltColor{1.0f};
  glm::vec4 startColor{1.0f};        ///< recorded at creation: the text's, else the image's
  glm::vec4 shadowStartColor{1.0f};  ///< recorded at creation

  void SetColor(bool alternate);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> text_;
  engine::Ref<engine::Shadow> shadow_;
};

/// Shows the wallet on its object's text, with one decimal place and the symbol, at once and on
/// every change of the money.
class UIMoney : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Write();
  std::uint64_t subscription_ = 0;
};

/// Records its rectangle at creation; the layout stays as authored.
class UIBumpOnIPhoneX : public engine::Behaviour {
 public:
  engine::UIRect recorded;

  void Awake() override;
};

}  // namespace game
