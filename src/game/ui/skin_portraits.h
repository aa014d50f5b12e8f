#pragma once
// SkinPortraits: pictures of the skins for the screens, made from the skins' own head models.
// A request puts the head model far below the world in front of a camera of its own that draws
// into a render texture over a keyed background; the next frame the pixels come back and
// become three UI pictures (engine::UIPictures): the skin in colour on a clear ground, its
// silhouette (the same shape in white) and the silhouette's rim, all for the screens to tint.
// Without a renderer (headless) requests are kept but nothing is drawn: images that name a
// picture then show their sprite.

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/bitmap.h"

namespace game {

class SkinPortraits : public engine::Behaviour {
 public:
  static constexpr int kSize = 512;  ///< pixels on each side of a picture

  /// The picture of the skin in colour.
  static std::string PictureName(const std::string& skin) { return "skin/" + skin; }
  /// Its silhouette: white shape, alpha 1 inside and on the rim, 0 outside.
  static std::string SilhouetteName(const std::string& skin) { return "skin/" + skin + "/silhouette"; }
  /// The silhouette's rim, kRim pixels wide on the inside of its edge, in white.
  static std::string OutlineName(const std::string& skin) { return "skin/" + skin + "/outline"; }
  static constexpr int kRim = 7;

  /// Asks for the skin's picture, and with `silhouettes` also its silhouette and outline (each
  /// once per process); the world gets the component on first use.
  static void Request(engine::World& world, const std::string& skin, bool silhouettes = false);

  /// Splits a picture drawn on `key`: every pixel within a small distance of `key` is outside.
  /// `picture` is the drawing with the outside clear; `silhouette` is opaque white inside and
  /// clear outside; `outline` is opaque white on the inside pixels with an outside pixel, or
  /// the image's edge, at most `rim` pixels away along their row or column. All three are cut
  /// to the shape's bounding box (left whole when nothing was drawn).
  static void Separate(const engine::Bitmap& drawn, glm::u8vec4 key, int rim, engine::Bitmap& picture,
                       engine::Bitmap& silhouette, engine::Bitmap& outline);

  void Update() override;
  void OnDestroy() override;

 private:
  struct Job {
    std::string skin;
    bool silhouettes = false;
  };
  void Begin(const Job& job);
  void Finish();

  std::deque<Job> queue_;
  Job current_;
  engine::Ref<engine::SceneObject> studio_;
  int framesWaited_ = 0;
};

}  // namespace game
