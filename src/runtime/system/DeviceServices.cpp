/*
 * Holds the one installed service object and routes advert events to their listeners, either at
 * once through deliver() or at the next loop step through post().
 */
#include "runtime/system/DeviceServices.h"

#include "runtime/core/Runtime.h"
#include "runtime/system/LocalDeviceServices.h"

namespace rt {

namespace {
std::shared_ptr<DeviceServices>& installed() {
  static std::shared_ptr<DeviceServices> services;
  return services;
}
}  // namespace

DeviceServices& DeviceServices::get() {
  auto& s = installed();
  // Created on first use; after install(nullptr) the next get() builds a new local one.
  if (!s) s = std::make_shared<LocalDeviceServices>();
  return *s;
}

void DeviceServices::install(std::shared_ptr<DeviceServices> services) { installed() = std::move(services); }

void RewardedAd::on(AdEvent event, std::function<void()> fn) { listeners_[static_cast<int>(event)] = std::move(fn); }

void RewardedAd::deliver(AdEvent event) {
  // A copy, so a listener that replaces itself stays alive while it runs.
  auto fn = listeners_[static_cast<int>(event)];
  if (fn) fn();
}

void RewardedAd::post(AdEvent event) {
  // Needs an advert owned by a shared_ptr; otherwise the weak pointer is empty and the event is
  // lost.
  std::weak_ptr<RewardedAd> weak = weak_from_this();
  Runtime::get().post([weak, event] {
    if (auto self = weak.lock()) self->deliver(event);
  });
}

}  // namespace rt
