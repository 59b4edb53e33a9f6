#pragma once
// The device's location, where the platform has a service for it: GeoClue on a desktop
// (GeoClueLocationService, installed by the window build). Without one Get() is null and the
// country stays the language's.
#include <memory>

namespace zv {

class LocationService {
 public:
  enum class Status { Stopped, Initializing, Running, Failed };
  struct Fix {
    float latitude = 0.0f;
    float longitude = 0.0f;
  };

  virtual ~LocationService() = default;
  // Whether the player allowed the game to use the location.
  virtual bool isEnabledByUser() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual Status status() const = 0;
  virtual Fix lastData() const = 0;

  // The service of this device, or null.
  static LocationService* Get();
  // Installs the service (the platform at start-up, tests); null removes it.
  static void Set(std::shared_ptr<LocationService> service);
};

}  // namespace zv
