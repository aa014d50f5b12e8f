#include "game/match/c_invoker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

namespace {
// The real clock is a sum of frame times: a call due "now" must not slip a frame on rounding.
constexpr double kDueSlack = 1e-9;
constexpr const char* kObjectName = "_TavrelinInvoker";
}  // namespace

engine::Ref<CInvoker> CInvoker::_instance;

CInvoker* CInvoker::Instance() {
  if (CInvoker* existing = _instance.Get()) return existing;
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::log::Error("The delayed-call scheduler needs a running world; the call is dropped");
    return nullptr;
  }
  engine::SceneObject& object = world->CreateObject(kObjectName);
  CInvoker& invoker = object.AddComponent<CInvoker>();
  _instance = &invoker;
  return &invoker;
}

void CInvoker::InvokeDelayed(Invokable func, float delay, std::string id) {
  CInvoker* invoker = Instance();
  if (!invoker) return;
  invoker->invokeListPendingAddition.push_back(
      InvokableItem{std::move(func), invoker->DueTime(delay), std::move(id), invoker->nextSerial_++});
}

bool CInvoker::CancelInvoke(std::string_view id) {
  CInvoker* invoker = _instance.Get();
  if (!invoker) return false;
  // Emptied entries (already cancelled, or already run in this step) are not live: cancelling
  // twice reaches the second call of a shared tag.
  for (InvokableItem& item : invoker->invokeList) {
    if (item.func && item.id == id) {
      // Left in place and emptied, so a walk that is running callbacks is not disturbed.
      item.func = nullptr;
      item.executeAtTime = invoker->DueTime(0.0);
      return true;
    }
  }
  // Calls scheduled since the last step are not in the list yet: they cannot be cancelled and
  // still run. Callers that cancel and reschedule a tag rely on the order of the two.
  return false;
}

float CInvoker::RealDeltaTime() {
  CInvoker* invoker = _instance.Get();
  return invoker ? static_cast<float>(invoker->fRealDeltaTime) : 0.0f;
}

void CInvoker::Awake() {
  if (!_instance) _instance = this;
  world().DontDestroyOnLoad(sceneObject());
}

void CInvoker::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

double CInvoker::Now() const {
  return world().time().realtimeSinceStartup();
}

double CInvoker::DueTime(double delay) const {
  // During the first frame the clocks have not settled yet: the delay counts from app start.
  if (world().time().frameCount() == 0) return delay;
  return Now() + delay;
}

void CInvoker::Update() {
  const double now = Now();
  fRealDeltaTime = now - fRealTimeLastFrame;
  fRealTimeLastFrame = now;

  for (InvokableItem& item : invokeListPendingAddition) invokeList.push_back(std::move(item));
  invokeListPendingAddition.clear();

  // The list does not grow during the walk (new calls go to the pending list) and cancels empty
  // entries in place, so indexes stay valid while callbacks run.
  for (std::size_t i = 0; i < invokeList.size(); ++i) {
    if (invokeList[i].executeAtTime > Now() + kDueSlack) continue;
    // Moved out before the call: a callback that cancels its own tag must not destroy the
    // function that is running.
    Invokable func = std::move(invokeList[i].func);
    invokeList[i].func = nullptr;
    invokeListExecuted.push_back(invokeList[i].serial);
    if (func) func();
  }

  std::erase_if(invokeList, [&](const InvokableItem& item) {
    return std::find(invokeListExecuted.begin(), invokeListExecuted.end(), item.serial) !=
           invokeListExecuted.end();
  });
  invokeListExecuted.clear();
}

}  // namespace game
