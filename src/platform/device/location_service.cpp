/*
 * Keeps one shared location service in a function-local static, built on first use and null until
 * one is set.
 */
#include "platform/device/location_service.h"

namespace zv {
namespace {

std::shared_ptr<LocationService>& Installed() {
  static std::shared_ptr<LocationService> service;
  return service;
}

}  // namespace

LocationService* LocationService::Get() { return Installed().get(); }
void LocationService::Set(std::shared_ptr<LocationService> service) { Installed() = std::move(service); }

}  // namespace zv
