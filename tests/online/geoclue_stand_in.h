#pragma once
// A bus of the test's own and a GeoClue on it. The real GeoClue daemon needs the machine's
// system bus, root and a position source, so the stand-in serves the three objects the game
// talks to (the manager, a client, a location) and answers as the daemon does.
#include <gio/gio.h>
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>

#include "../platform/storage/temp_dir.h"

namespace zv::test {

// A dbus-daemon listening on a socket in a temporary directory, stopped by its PID.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  // Empty when the daemon did not start.
  const std::string& address() const { return address_; }

 private:
  testing_support::TempDir dir_;
  pid_t pid_ = -1;
  std::string address_;
};

class GeoClueStandIn {
 public:
  struct Behaviour {
    bool refuseStart = false;  // the player says no: Start answers AccessDenied
    bool sendFix = true;       // announce a location after Start
    double latitude = 21.0285, longitude = 105.8542, accuracy = 20000.0;
  };
  // What the game's client did, as GeoClue saw it.
  struct Seen {
    std::string desktopId;
    guint32 accuracyLevel = 0;
    int starts = 0, stops = 0;
  };

  GeoClueStandIn(const std::string& busAddress, Behaviour behaviour);
  ~GeoClueStandIn();
  GeoClueStandIn(const GeoClueStandIn&) = delete;
  GeoClueStandIn& operator=(const GeoClueStandIn&) = delete;

  // Whether it owns GeoClue's name on the bus.
  bool serving() const { return serving_; }
  Seen seen() const;

 private:
  bool Serve(const std::string& busAddress);
  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                     GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
                         gpointer self);
  static gboolean OnSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                        GVariant* value, GError**, gpointer self);
  static gboolean Announce(gpointer self);

  const Behaviour behaviour_;
  GMainContext* context_ = g_main_context_new();
  GMainLoop* loop_ = g_main_loop_new(context_, FALSE);
  GDBusConnection* bus_ = nullptr;
  bool serving_ = false;
  mutable std::mutex mutex_;
  Seen seen_;
  std::thread thread_;
};

}  // namespace zv::test
