#include "game/ui/skin_portraits.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_pictures.h"

namespace game {

namespace {

// Far under the ground, where no other camera looks and nothing else stands.
constexpr glm::vec3 kStudio{0.0f, -2000.0f, 0.0f};
// A magenta no skin's lit colours reach.
constexpr glm::vec4 kKey{1.0f, 0.0f, 1.0f, 1.0f};
constexpr int kKeyTolerance = 24;  // summed channel distance still counted as the key

std::set<std::string>& requested() {
  static std::set<std::string> names;
  return names;
}

// The pixels from (left, top) to (right, bottom), both included.
engine::Bitmap Crop(const engine::Bitmap& image, int left, int top, int right, int bottom) {
  engine::Bitmap out;
  out.width = right - left + 1;
  out.height = bottom - top + 1;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* from =
        image.pixels.data() +
        (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(left)) * 4;
    std::copy(from, from + static_cast<std::size_t>(out.width) * 4,
              out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4);
  }
  return out;
}

}  // namespace

static std::string PortraitRequestKey(const std::string& skin, bool silhouettes) {
  return silhouettes ? skin + "/silhouette" : skin;
}

void SkinPortraits::Request(engine::World& world, const std::string& skin, bool silhouettes) {
  if (skin.empty() || !requested().insert(PortraitRequestKey(skin, silhouettes)).second) return;
  engine::SceneObject* holder = world.Find("Skin Portraits");
  SkinPortraits* portraits = holder ? holder->GetComponent<SkinPortraits>() : nullptr;
  if (!portraits) portraits = &world.CreateObject("Skin Portraits").AddComponent<SkinPortraits>();
  portraits->queue_.push_back({skin, silhouettes});
}

void SkinPortraits::Separate(const engine::Bitmap& drawn, glm::u8vec4 key, int rim, engine::Bitmap& picture,
                             engine::Bitmap& silhouette, engine::Bitmap& outline) {
  picture = silhouette = outline = drawn;
  const int w = drawn.width, h = drawn.height;
  const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
  std::vector<std::uint8_t> inside(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::u8vec4 p = drawn.At(x, y);
      const int distance = std::abs(p.r - key.r) + std::abs(p.g - key.g) + std::abs(p.b - key.b);
      inside[at(x, y)] = distance > kKeyTolerance ? 1 : 0;
    }
  }
  // A box erosion, rows then columns: a pixel stays when every pixel within `rim` of it is inside.
  const auto erode = [&](const std::vector<std::uint8_t>& from, bool rows) {
    std::vector<std::uint8_t> to(from.size(), 0);
    const int length = rows ? w : h, lines = rows ? h : w;
    for (int line = 0; line < lines; ++line) {
      int run = 0;  // inside pixels in a row ending here
      std::vector<int> runs(static_cast<std::size_t>(length));
      for (int i = 0; i < length; ++i) {
        run = from[rows ? at(i, line) : at(line, i)] ? run + 1 : 0;
        runs[static_cast<std::size_t>(i)] = run;
      }
      for (int i = 0; i < length; ++i) {
        const int last = i + rim;
        const bool keep = last < length && i - rim >= 0 && runs[static_cast<std::size_t>(last)] >= 2 * rim + 1;
        to[rows ? at(i, line) : at(line, i)] = keep ? 1 : 0;
      }
    }
    return to;
  };
  const std::vector<std::uint8_t> core = rim > 0 ? erode(erode(inside, true), false) : inside;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    std::uint8_t* pic = &picture.pixels[i * 4];
    std::uint8_t* sil = &silhouette.pixels[i * 4];
    std::uint8_t* rimPixel = &outline.pixels[i * 4];
    if (!inside[i]) pic[0] = pic[1] = pic[2] = pic[3] = 0;
    sil[0] = sil[1] = sil[2] = rimPixel[0] = rimPixel[1] = rimPixel[2] = 255;
    sil[3] = inside[i] ? 255 : 0;
    rimPixel[3] = inside[i] && !core[i] ? 255 : 0;
  }
  // The pictures are cut to the shape, so a fill of the silhouette's height follows the shape.
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inside[at(x, y)]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return;  // nothing drawn: the pictures stay whole and clear
  for (engine::Bitmap* image : {&picture, &silhouette, &outline}) *image = Crop(*image, left, top, right, bottom);
}

void SkinPortraits::Update() {
  if (studio_) {
    // The camera drew in the frame that placed it; its pixels are there one frame on.
    if (++framesWaited_ >= 2) Finish();
    return;
  }
  if (queue_.empty()) return;
  if (!world().GetSystem<engine::Renderer>()) return;  // headless: nothing can be drawn
  const Job job = queue_.front();
  queue_.pop_front();
  Begin(job);
}

void SkinPortraits::Begin(const Job& job) {
  engine::World& w = world();
  current_ = job;
  const std::string& skin = job.skin;
  framesWaited_ = 0;
  engine::SceneObject& studio = w.CreateObject("Portrait of " + skin);
  studio.transform().SetPosition(kStudio);
  studio_ = &studio;

  engine::SceneObject& model = w.CreateObject("Model", &studio);
  auto& renderer = model.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh("vacuum/" + skin + ".head");
  const engine::Bounds bounds = renderer.mesh() ? renderer.mesh()->bounds() : engine::Bounds{};
  model.transform().SetLocalPosition(glm::vec3(0.0f));
  // The head turns a little to show its side: the face (+Z) looks past the camera's left.
  model.transform().SetLocalEulerAngles({0.0f, 25.0f, 0.0f});

  const glm::vec3 centre = kStudio + bounds.center();
  const float radius = std::max(glm::length(bounds.extents()), 0.25f);
  constexpr float kFov = 30.0f;
  const float distance = radius / std::tan(glm::radians(kFov * 0.5f)) * 1.05f;
  engine::SceneObject& eye = w.CreateObject("Camera", &studio);
  eye.transform().SetPosition(centre + glm::normalize(glm::vec3(0.0f, 0.35f, 1.0f)) * distance);
  eye.transform().LookAt(centre);
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.fieldOfView = kFov;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = distance + radius * 4.0f;
  camera.backgroundColor = kKey;
  camera.depth = -100.0f;  // before the game's cameras, so the screen is drawn over it as usual
  camera.targetTexture = engine::RenderTexture::Create(kSize, kSize);
}

void SkinPortraits::Finish() {
  engine::Renderer* renderer = world().GetSystem<engine::Renderer>();
  engine::Camera* camera = studio_ ? studio_->GetComponentInChildren<engine::Camera>() : nullptr;
  engine::Bitmap drawn;
  if (renderer && camera && camera->targetTexture) drawn = renderer->ReadTexture(*camera->targetTexture);
  if (drawn.empty()) {
    engine::log::Warn("The portrait of the skin '{}' could not be drawn", current_.skin);
  } else {
    engine::Bitmap picture, silhouette, outline;
    Separate(drawn, glm::u8vec4(kKey * 255.0f), kRim, picture, silhouette, outline);
    engine::UIPictures& pictures = engine::UIPictures::Default();
    pictures.Set(PictureName(current_.skin), picture);
    if (current_.silhouettes) {
      pictures.Set(SilhouetteName(current_.skin), silhouette);
      pictures.Set(OutlineName(current_.skin), outline);
    }
  }
  world().Destroy(studio_.Get());
  studio_ = nullptr;
}

void SkinPortraits::OnDestroy() {
  // Requests not drawn yet may be asked for again by the next world.
  for (const Job& job : queue_) requested().erase(PortraitRequestKey(job.skin, job.silhouettes));
  if (studio_) requested().erase(PortraitRequestKey(current_.skin, current_.silhouettes));
}

}  // namespace game
