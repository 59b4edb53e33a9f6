#pragma once
// The desktop's location from GeoClue, the freedesktop location service on the system bus.
// All the bus work of a start runs on a thread of its own with its own GLib main context: the
// game only reads a status and a fix kept behind a mutex, and Start and Stop return at once.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/device/location_service.h"

namespace zv {

class GeoClueLocationService : public LocationService {
 public:
  struct Options {
    std::string busAddress;              // empty: the system bus (DBUS_SYSTEM_BUS_ADDRESS or the default)
    std::string desktopId = "zelvoran";  // the name GeoClue asks the player's permission for
    int timeoutMs = 15000;               // no fix by then: Failed (before the country gives up)
  };

  GeoClueLocationService();
  explicit GeoClueLocationService(Options options);
  ~GeoClueLocationService() override;
  GeoClueLocationService(const GeoClueLocationService&) = delete;
  GeoClueLocationService& operator=(const GeoClueLocationService&) = delete;

  // True until the player or the system refuses the game the location.
  bool isEnabledByUser() const override;
  // Initializing at once; Running with the first fix, or Failed (with one log line).
  void Start() override;
  // Ends the start's bus work without waiting for it; a failure stays readable.
  void Stop() override;
  Status status() const override;
  Fix lastData() const override;
  // Why the last start failed; empty when it has not.
  std::string failure() const;

 private:
  class Session;
  friend class Session;
  // What a start's session found; dropped when that session is no longer the current one.
  void Fixed(const Session* from, Fix fix);
  void Failed(const Session* from, std::string why, bool refused);

  const Options options_;
  mutable std::mutex mutex_;
  Status status_ = Status::Stopped;
  Fix fix_;
  bool refused_ = false;
  std::string failure_;
  std::shared_ptr<Session> session_;  // the current start's session; its thread keeps a copy
  std::thread worker_;                // the newest session's thread, joined by the next start
};

}  // namespace zv
