#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ai/ai_player.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade.h"
#include "game/game_setup.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/ui/main_menu_animation.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_silhouette.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_map_picker.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_skin_shop.h"
#include "game/ui/ui_upgrade.h"
#include "game/ui/ui_winder.h"
#include "game/world/pickup.h"

namespace app {

namespace {

constexpr float kDragReach = 0.2f;  // of the screen width: well past any dead zone, inside the screen

// The screen drag (in screen widths) that steers towards the world direction `d` for a camera
// yaw: the inverse of the player's own mapping.
glm::vec2 DragFor(const glm::vec3& d, float yaw) {
  if (yaw == 180.0f) return {-d.x, -d.z};
  if (yaw == 90.0f) return {-d.z, d.x};
  if (yaw == 270.0f) return {d.z, -d.x};
  return {d.x, d.z};
}

bool ScreenAnnounced(std::string_view screen) {
  const std::vector<std::string>& seen = game::ScreenShots::announced();
  return std::find(seen.begin(), seen.end(), screen) != seen.end();
}

// The first skin of the catalogue the player does not own.
const game::HooverCharacter* SkinStillToWin() {
  const game::SkinManager* skins = game::SkinManager::instance;
  if (!skins) return nullptr;
  for (const game::HooverCharacter& skin : skins->skins)
    if (!skins->HasSkin(skin.name)) return &skin;
  return nullptr;
}

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

void AutoplayBot::Awake() {
  world().DontDestroyOnLoad(sceneObject());
  game::EventManager::ReceiveEvents(*this);
  phaseStart_ = world().time().realtimeSinceStartup();
  engine::log::Info("Autoplay: the bot plays");
}

void AutoplayBot::OnDestroy() {
  game::EventManager::StopReceiveEvents(*this);
}

void AutoplayBot::Update() {
  const double now = world().time().realtimeSinceStartup();
  const double inPhase = now - phaseStart_;
  if (quitAt_ >= 0.0) {
    if (now >= quitAt_ && !game::ScreenShots::waiting()) world().RequestQuit();
    return;
  }
  // With pictures on, a screen whose picture is due stays as it is until it is taken; the round
  // itself is never held up.
  if (phase_ != Phase::InRound && phase_ != Phase::Loading && game::ScreenShots::waiting()) return;
  switch (phase_) {
    case Phase::AtMenu:
      AtMenu(now, inPhase);
      return;
    case Phase::Loading:
      Loading(now, inPhase);
      return;
    case Phase::InRound:
      PauseOnce(inPhase);
      Steer();
      return;
    case Phase::AfterRound:
    case Phase::Payout: {
      // The silhouette screen comes between the round and the reward: the bot goes on, or
      // declines a full outline. The reward dialog waits for a tap: the bot takes the plain amount.
      if (game::UISilhouette* silhouette = game::UISilhouette::instance; silhouette && silhouette->awaitingChoice()) {
        if (silhouette->buttonContinue && silhouette->buttonContinue->activeSelf()) {
          silhouette->Continue();
        } else {
          silhouette->Collect();
        }
      }
      game::UICollectMoney* reward = game::UICollectMoney::instance;
      if (reward && reward->awaitingCollect() && inPhase >= kAfterRoundPause) {
        reward->Collect();
        phase_ = Phase::Payout;
      }
      const game::UIManager* ui = game::UIManager::instance;
      const bool atMenu = ui && ui->dialogMainMenu && ui->dialogMainMenu->activeSelf();
      if (phase_ == Phase::Payout && atMenu && !(reward && reward->awaitingCollect())) Paid();
      // A payout that never brings the menu back (no reward dialog) is let go after a while.
      if (inPhase >= kBeginTimeout) Paid();
      return;
    }
  }
}

void AutoplayBot::AtMenu(double now, double inPhase) {
  game::GameManager* manager = game::GameManager::instance;
  const double pause = roundsFinished_ > 0 ? kMenuAfterRoundPause : kMenuPause;
  if (inPhase < pause * 0.5 || !manager) return;
  // The menu's flourishes play out before anything is tapped.
  if (const game::MainMenuAnimation* bar = game::MainMenuAnimation::instance; bar && bar->flourishing()) return;
  if (!visited_) {
    visited_ = true;
    VisitUpgrades();
    screensStepAt_ = now;
    return;
  }
  if (!VisitOtherScreens(now)) return;
  if (inPhase < pause) return;
  ++roundsStarted_;
  engine::log::Info("Autoplay: round {} starts", roundsStarted_);
  phase_ = Phase::Loading;
  phaseStart_ = now;
  boostSeenAt_ = -1.0;
  boostPressed_ = false;
  manager->StartGame(false);  // what the menu's play button does
}

void AutoplayBot::Loading(double now, double inPhase) {
  // The boost offer: wind its dial for a moment, then take the boost.
  game::GameManager* manager = game::GameManager::instance;
  engine::SceneObject* offer = manager ? manager->postLoadingScreen.Get() : nullptr;
  if (offer && offer->activeInHierarchy()) {
    if (boostSeenAt_ < 0.0) boostSeenAt_ = now;
    const double inOffer = now - boostSeenAt_;
    if (inOffer < kWindSeconds) {
      Wind(inOffer);
      return;
    }
    Wind(-1.0);
    if (boostPressed_) return;  // the video plays; the offer closes when it ends
    std::vector<engine::Button*> buttons;
    offer->GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
      const auto* ui = button->onClick.empty() ? nullptr : &button->onClick.front();
      if (ui && ui->operation == "PostLoadingClickBoost" && button->Press()) {
        boostPressed_ = true;
        engine::log::Info("Autoplay: takes the boost");
        break;
      }
    }
    return;
  }
  // A round that never begins (no connection, a map that will not load) is tried again.
  if (inPhase >= kBeginTimeout) {
    engine::log::Warn("Autoplay: round {} did not begin within {} s; trying again", roundsStarted_,
                      kBeginTimeout);
    phase_ = Phase::AtMenu;
    phaseStart_ = now;
    visited_ = false;
  }
}

void AutoplayBot::Wind(double inWind) {
  auto* input = world().GetSystem<engine::Input>();
  const game::UIWinder* winder = world().FindObjectOfType<game::UIWinder>();
  if (!input || !winder || !winder->windBase) return;
  if (inWind < 0.0) {
    if (winding_) input->PushPointerUp(input->pointerPosition());
    winding_ = false;
    return;
  }
  // A circle the way a clock's hands turn, starting at the top: about 1.3 turns a second.
  const engine::UIRect dial = winder->windBase->screenRect();
  const float angle = static_cast<float>(inWind * 1.3 * 6.2831853);
  const glm::vec2 at = dial.center() + glm::vec2(std::sin(angle), std::cos(angle)) * (dial.height() * 0.5f);
  if (!winding_) {
    input->PushPointerDown(at);
    winding_ = true;
  } else {
    input->PushPointerMove(at);
  }
}

void AutoplayBot::PauseOnce(double inPhase) {
  // Only for the pictures: a pause would stretch the round for everything timing it.
  if (pausedOnce_ || inPhase < kPauseAt || !game::ScreenShots::enabled()) return;
  game::UIManager* ui = game::UIManager::instance;
  if (!ui) return;
  if (!ui->isPauseOpen()) {
    ui->OpenPause();
    pauseOpenedAt_ = inPhase;
    return;
  }
  if (inPhase - pauseOpenedAt_ >= kPauseSeconds) {
    ui->ClosePause();
    pausedOnce_ = true;
  }
}

void AutoplayBot::VisitUpgrades() {
  std::vector<game::UIUpgrade*> buttons;
  world().FindObjectsOfType(buttons);
  game::UIUpgrade* cheapest = nullptr;
  double cheapestPrice = 0.0;
  for (game::UIUpgrade* button : buttons) {
    if (!button->upgrade || !button->uiUpgradeButton || !button->sceneObject().activeInHierarchy()) continue;
    const double price = button->upgrade->GetUpgradeCost();
    if (!game::Money::CanAfford(price) || (cheapest && price >= cheapestPrice)) continue;
    cheapest = button;
    cheapestPrice = price;
  }
  if (!cheapest) return;
  const int before = cheapest->upgrade->level;
  cheapest->uiUpgradeButton->Press();
  engine::log::Info("Autoplay: upgrade {} from level {} to {} for {:.0f}", cheapest->upgrade->id, before,
                    cheapest->upgrade->level, cheapestPrice);
}

bool AutoplayBot::VisitOtherScreens(double now) {
  // Open the shop, close it (keeping the skin worn), then the settings and the map picker the
  // same way, and give the last panel its time to go: the next round starts from the plain menu.
  using Step = void (*)();
  static constexpr Step kSteps[] = {
      [] {
        if (game::UISkinShop::instance) game::UISkinShop::instance->ShowShopMenu();
      },
      [] {
        if (game::UISkinShop* shop = game::UISkinShop::instance; shop && shop->inShop) shop->CloseShopMenuHideShop();
      },
      [] { game::UISettings::Show(); },
      [] {
        if (game::UISettings::instance) game::UISettings::instance->Close();
      },
      [] { game::UIMapPicker::Show(); },
      [] {
        if (game::UIMapPicker::instance) game::UIMapPicker::instance->Close();
      },
      // For the pictures only: a character unlock takes more rounds than a short run plays, so
      // its screen is presented for a skin still to be won, as a preview that unlocks nothing.
      [] {
        // Not while real unlocks wait to be presented: the screen takes them off that list.
        const game::SkinManager* skins = game::SkinManager::instance;
        if (game::ScreenShots::enabled() && !ScreenAnnounced("unlock") && game::UICharacterUnlock::instance &&
            skins && skins->unlockedSkins.empty()) {
          if (const game::HooverCharacter* skin = SkinStillToWin())
            game::UICharacterUnlock::instance->ShowCharacterUnlock(*skin, false);
        }
      },
      [] {
        game::UICharacterUnlock* unlock = game::UICharacterUnlock::instance;
        if (unlock && unlock->dialogUnlockCharacter && unlock->dialogUnlockCharacter->activeSelf())
          unlock->CloseCharacterUnlock();
      },
      [] { engine::log::Info("Autoplay: visited the shop, the settings and the map picker"); },
  };
  constexpr int kStepCount = static_cast<int>(std::size(kSteps));
  if (roundsFinished_ == 0 || screensStep_ >= kStepCount) return true;
  if (now - screensStepAt_ < kScreenLookSeconds) return false;
  kSteps[screensStep_++]();
  screensStepAt_ = now;
  return screensStep_ >= kStepCount;
}

void AutoplayBot::Paid() {
  engine::log::Info("Autoplay: round {} ended on {}: class {}, score {}, pickups {} of {}, {}, money {:.0f}",
                    roundsFinished_, report_.map, report_.sizeClass, report_.score, report_.pickups,
                    report_.total, report_.won ? "won" : "lost", game::Money::amount());
  for (const std::string& line : report_.rivals) engine::log::Info("Autoplay: rival {}", line);
  phase_ = Phase::AtMenu;
  phaseStart_ = world().time().realtimeSinceStartup();
  visited_ = false;
  if (roundLimit > 0 && roundsFinished_ >= roundLimit) {
    engine::log::Info("Autoplay: {} rounds played; stopping", roundsFinished_);
    // With pictures on, the menu's flourishes after the last payout (a level-up) get their time.
    if (game::ScreenShots::enabled()) {
      quitAt_ = world().time().realtimeSinceStartup() + kLastLookSeconds;
    } else {
      world().RequestQuit();
    }
  }
}

void AutoplayBot::OnLevelBegin() {
  phase_ = Phase::InRound;
  phaseStart_ = world().time().realtimeSinceStartup();
  target_ = nullptr;
  givenUp_.clear();
  lastSearch_ = -1.0;
  FindFallVolumes();
}

void AutoplayBot::RoundEnded(bool won) {
  ++roundsFinished_;
  const game::GameManager* manager = game::GameManager::instance;
  const game::Player* player = game::Player::instance;
  const game::GameMap* map = manager ? manager->activeMap() : nullptr;
  report_ = RoundReport{map ? map->id : "no map",
                        player ? static_cast<int>(player->sizeClass) : 0,
                        player ? player->score() : 0.0,
                        player ? player->numPickups : 0,
                        manager ? manager->totalPickups : 0,
                        won,
                        {}};
  // Told after the round's own line, once the round is paid out.
  if (manager) {
    for (const engine::Ref<game::BasePlayer>& entry : manager->players) {
      const auto* rival = dynamic_cast<const game::AIPlayer*>(entry.Get());
      if (!rival || !rival->sceneObject().activeInHierarchy()) continue;
      report_.rivals.push_back(fmt::format("{}: class {}, pickups {}, longest stall {:.1f} s", rival->playerName(),
                                           static_cast<int>(rival->sizeClass), rival->numPickups,
                                           rival->longestStall));
    }
  }
  if (dragging_) {
    if (auto* input = world().GetSystem<engine::Input>()) input->PushPointerUp(input->pointerPosition());
    dragging_ = false;
  }
  phase_ = Phase::AfterRound;
  phaseStart_ = world().time().realtimeSinceStartup();
}

void AutoplayBot::FindFallVolumes() {
  falls_.clear();
  std::vector<engine::Collider*> colliders;
  world().FindObjectsOfType(colliders);
  for (const engine::Collider* collider : colliders) {
    Box box;
    if (collider->sceneObject().layer() == game::layers::kFall && collider->GetBounds(box.min, box.max))
      falls_.push_back(box);
  }
}

bool AutoplayBot::NearFall(const glm::vec3& at, float margin) const {
  return std::any_of(falls_.begin(), falls_.end(), [&](const Box& box) {
    return at.x > box.min.x - margin && at.x < box.max.x + margin && at.z > box.min.z - margin &&
           at.z < box.max.z + margin;
  });
}

// Turns the direction away from any hole or edge it would run into within `lookahead`.
glm::vec3 AutoplayBot::AvoidFalls(const glm::vec3& from, glm::vec3 direction, float lookahead) const {
  for (const Box& box : falls_) {
    const glm::vec3 ahead = from + direction * lookahead;
    if (ahead.x < box.min.x || ahead.x > box.max.x || ahead.z < box.min.z || ahead.z > box.max.z) continue;
    const glm::vec3 centre = Flat((box.min + box.max) * 0.5f);
    const glm::vec3 away = Flat(from) - centre;
    if (glm::length(away) > 1e-3f) direction = glm::normalize(glm::normalize(away) * 2.0f + direction);
  }
  return direction;
}

void AutoplayBot::ChooseTarget(const game::Player& player, double now) {
  lastSearch_ = now;
  const glm::vec3 at = Flat(player.transform().position());
  if (target_) {
    const float d = glm::length(Flat(target_->transform().position()) - at);
    if (d < bestDistance_ - 0.1f) {
      bestDistance_ = d;
      targetSince_ = now;
    } else if (now - targetSince_ > kStuckSeconds) {
      givenUp_.push_back(target_);
      target_ = nullptr;
    }
  }

  const float scale = player.transform().localScale().x;
  std::vector<game::Pickup*> pickups;
  world().FindObjectsOfType(pickups);
  game::Pickup* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (game::Pickup* pickup : pickups) {
    if (!pickup->enabled() || pickup->sceneObject().layer() != game::Pickup::kPickupsLayer ||
        static_cast<int>(pickup->size) > static_cast<int>(player.sizeClass))
      continue;
    const glm::vec3 where = Flat(pickup->transform().position());
    if (NearFall(where, scale)) continue;
    if (std::find(givenUp_.begin(), givenUp_.end(), engine::Ref<game::Pickup>(pickup)) != givenUp_.end())
      continue;
    const float d = glm::length(where - at);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = pickup;
    }
  }
  if (nearest && nearest != target_.Get()) {
    target_ = nearest;
    bestDistance_ = nearestDistance;
    targetSince_ = now;
  }
  if (!nearest) target_ = nullptr;
}

// Something too big to swallow stands in the way when the vacuum is steered but gets nowhere:
// step to one side for a moment, the other side the next time.
glm::vec3 AutoplayBot::AroundObstacles(const game::Player& player, const glm::vec3& direction, double now) {
  if (now < sidestepUntil_)
    return glm::normalize(glm::vec3(-direction.z, 0.0f, direction.x) * sidestepSign_ + direction * 0.3f);
  const glm::vec3 at = Flat(player.transform().position());
  if (player.playerState != game::BasePlayer::State::PLAYING || checkedAt_ < 0.0) {
    checkedAt_ = now;
    checkedFrom_ = at;
    return direction;
  }
  if (now - checkedAt_ < kBlockedSeconds) return direction;
  const float travelled = glm::length(at - checkedFrom_);
  checkedAt_ = now;
  checkedFrom_ = at;
  if (travelled < 0.4f * player.transform().localScale().x) {
    sidestepUntil_ = now + kSidestepSeconds;
    sidestepSign_ = -sidestepSign_;
  }
  return direction;
}

void AutoplayBot::Steer() {
  auto* input = world().GetSystem<engine::Input>();
  const game::Player* player = game::Player::instance;
  if (!input || !player) return;
  const double now = world().time().realtimeSinceStartup();
  if (lastSearch_ < 0.0 || now - lastSearch_ >= kRetargetSeconds) ChooseTarget(*player, now);

  const glm::vec3 at = Flat(player->transform().position());
  glm::vec3 direction = wander_;
  if (target_) {
    const glm::vec3 to = Flat(target_->transform().position()) - at;
    if (glm::length(to) > 1e-3f) direction = glm::normalize(to);
  } else if (now - lastSearch_ < 1e-9) {
    // Nothing to eat in reach: roam, changing heading now and then.
    const float angle = world().random().Range(0.0f, 6.2831853f);
    if (world().random().Chance(0.1f)) wander_ = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
  }
  direction = AroundObstacles(*player, direction, now);
  direction = AvoidFalls(at, direction, 2.0f * player->transform().localScale().x);

  const glm::vec2 size = glm::vec2(engine::Screen::size());
  const glm::vec2 centre = size * 0.5f;
  if (!dragging_) {
    input->PushPointerDown(centre);
    dragging_ = true;
  }
  input->PushPointerMove(centre + DragFor(direction, player->setCameraAngle.y) * (kDragReach * size.x));
}

}  // namespace app
