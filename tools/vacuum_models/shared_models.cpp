#include "vacuum_models/shared_models.h"

#include <array>

#include "modelkit/palette.h"

namespace vacuum_models {

namespace palette = modelkit::palette;

modelkit::Model BuildCrown() {
  modelkit::Model crown;
  crown.Add(modelkit::Cylinder({0.0f, 0.06f, 0.0f}, 0.42f, 0.12f, palette::sunflower));
  // Five points around the band, each with a gem below it on the band: precomputed corners of
  // a regular pentagon keep the file free of rounding in trigonometry.
  constexpr std::array<glm::vec2, 5> kPentagon{
      {{0.0f, 1.0f}, {0.951f, 0.309f}, {0.588f, -0.809f}, {-0.588f, -0.809f}, {-0.951f, 0.309f}}};
  for (std::size_t i = 0; i < kPentagon.size(); ++i) {
    const glm::vec2 at = kPentagon[i] * 0.16f;
    crown.Add(modelkit::Cone({at.x, 0.2f, at.y}, 0.13f, 0.18f, palette::sunflower));
    const glm::vec2 gem = kPentagon[i] * 0.21f;
    crown.Add(modelkit::Ball({gem.x, 0.06f, gem.y}, 0.07f, i % 2 == 0 ? palette::tomato : palette::ocean));
  }
  return crown;
}

PlugModel BuildPlug() {
  PlugModel plug;
  plug.model.Add(modelkit::Box({0.0f, 0.08f, -0.02f}, {0.2f, 0.15f, 0.16f}, palette::snow));
  plug.model.AddPair(modelkit::Box({0.05f, 0.08f, 0.085f}, {0.04f, 0.04f, 0.08f}, palette::steel));
  plug.model.Add(
      modelkit::Cylinder({0.0f, 0.08f, -0.11f}, 0.09f, 0.04f, palette::graphite).Turned({90.0f, 0.0f, 0.0f}));
  plug.wireAttach = {0.0f, 0.08f, -0.125f};
  return plug;
}

}  // namespace vacuum_models
