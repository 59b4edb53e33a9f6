/*
 * Gets the device's position from GeoClue over D-Bus on a worker thread. Start creates a Session
 * and runs it there: Begin connects and starts a GeoClue client, a main loop then delivers its
 * position signals, and End closes the connection. The session reports through Fixed and Failed,
 * which lock the mutex and ignore a session that is no longer the current one. Stop only cancels;
 * the thread is joined by the next Start or by the destructor.
 */
#include "platform/device/geoclue_location_service.h"

#include <gio/gio.h>

#include <cmath>
#include <cstdio>

#include "platform/log/log.h"

namespace zv {
namespace {

constexpr const char* kBusName = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr guint32 kAccuracyCity = 4;  // the country is all the game wants to know
constexpr int kCallTimeoutMs = 10000;

// A failed call in the player's terms, and whether it was a refusal.
struct Refusal {
  std::string why;
  bool refused = false;
};

// `error` has GeoClue's own words, its D-Bus error name stripped.
Refusal Explain(const GError* error) {
  const std::string words = error->message;
  if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED))
    return {"the location is not allowed for the game (" + words + ")", true};
  if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
    return {"GeoClue is not on the system bus", false};
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT))
    return {"GeoClue did not answer", false};
  return {words, false};
}

bool PlausibleFix(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
         std::fabs(longitude) <= 180.0;
}

}  // namespace

// One start: connects, asks GeoClue for a client, starts it and keeps its newest position on
// the session's own main context; when cancelled, stops the client and closes the connection.
class GeoClueLocationService::Session {
 public:
  Session(GeoClueLocationService& owner, const Options& options)
      : owner_(owner),
        options_(options),
        context_(g_main_context_new()),
        loop_(g_main_loop_new(context_, FALSE)),
        cancel_(g_cancellable_new()) {}
  ~Session() {
    g_object_unref(cancel_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Thread-safe: cancels the call under way and ends the loop.
  void Cancel() { g_cancellable_cancel(cancel_); }

  void Run() {
    // Signals are delivered to the context that is the thread's default when they are subscribed
    // to, so this has to precede Begin for loop_ to receive them.
    g_main_context_push_thread_default(context_);
    // Turns cancellation into an event of the loop. A cancel that arrives after Begin's last call
    // but before the loop runs is not lost: the source is then ready at once and ends the loop.
    GSource* stop = g_cancellable_source_new(cancel_);
    g_source_set_callback(stop, G_SOURCE_FUNC(OnCancelled), loop_, nullptr);
    g_source_attach(stop, context_);
    g_source_unref(stop);
    if (Begin()) {
      // Limits the wait for the first position only; it starts after Begin, and ReadLocation
      // destroys it on the first plausible fix.
      timeout_ = g_timeout_source_new(static_cast<guint>(options_.timeoutMs));
      g_source_set_callback(timeout_, G_SOURCE_FUNC(OnTimeout), this, nullptr);
      g_source_attach(timeout_, context_);
      g_main_loop_run(loop_);
      // The source may already be destroyed by a fix or by its own firing. Destroying it again
      // does nothing, and the reference kept until the next line keeps the pointer valid.
      g_source_destroy(timeout_);
      g_source_unref(timeout_);
    }
    // Runs after a failed Begin too, since the connection may already be open by then.
    End();
    g_main_context_pop_thread_default(context_);
  }

 private:
  // Each step needs the one before it. On false the reason has been reported through Fail, unless
  // the start was cancelled, and Run goes straight to End.
  bool Begin() {
    GError* error = nullptr;
    std::string address = options_.busAddress;
    if (address.empty()) {
      gchar* system = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, cancel_, &error);
      if (!system) return Fail("no system bus", error);
      address = system;
      g_free(system);
    }
    // A connection of its own rather than the process's shared one, so End can close it without
    // cutting off other users of the bus.
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancel_, &error);
    if (!bus_) return Fail("no system bus", error);
    GVariant* reply = g_dbus_connection_call_sync(bus_, kBusName, kManagerPath, kManager, "GetClient", nullptr,
                                                  G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                                                  cancel_, &error);
    if (!reply) return Fail("", error);
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    // path points into the reply, so it is copied before the reply is released.
    client_ = path;
    g_variant_unref(reply);
    // GeoClue refuses to start a client that has not said which application it is.
    if (!SetClientProperty("DesktopId", g_variant_new_string(options_.desktopId.c_str())) ||
        !SetClientProperty("RequestedAccuracyLevel", g_variant_new_uint32(kAccuracyCity)))
      return false;
    // Only GeoClue's own announcements count: the bus checks the sender for us.
    subscription_ = g_dbus_connection_signal_subscribe(bus_, kBusName, kClient, "LocationUpdated", client_.c_str(),
                                                       nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnLocationUpdated, this,
                                                       nullptr);
    // Comes after the subscription, so the first announcement cannot be missed.
    if (!Call(client_.c_str(), kClient, "Start", nullptr, nullptr)) return false;
    started_ = true;
    return true;
  }

  void End() {
    if (!bus_) return;
    if (subscription_) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
    // Told without waiting for the answer: GeoClue also drops a client whose connection closes.
    if (started_)
      g_dbus_connection_call(bus_, kBusName, client_.c_str(), kClient, "Stop", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE,
                             -1, nullptr, nullptr, nullptr);
    // Sends out the queued Stop before the connection closes. No cancellable is passed here: after
    // a cancel, cancel_ would make both calls fail at once.
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
    bus_ = nullptr;
  }

  // Blocks the worker for up to kCallTimeoutMs. The caller owns the reply; null means that Fail
  // has already dealt with the error.
  GVariant* Call(const char* path, const char* interface, const char* method, GVariant* args, const GVariantType* type) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus_, kBusName, path, interface, method, args, type,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, cancel_, &error);
    if (!reply) Fail("", error);
    return reply;
  }

  bool SetClientProperty(const char* name, GVariant* value) {
    // value arrives as a floating reference that g_variant_new takes over, so callers do not
    // release it.
    GVariant* reply = Call(client_.c_str(), kProperties, "Set", g_variant_new("(ssv)", kClient, name, value), nullptr);
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
  }

  void ReadLocation(const char* path) {
    GVariant* reply = Call(path, kProperties, "GetAll", g_variant_new("(s)", kLocation), G_VARIANT_TYPE("(a{sv})"));
    if (!reply) {
      // Fail has already reported the error, so the session has nothing more to wait for.
      g_main_loop_quit(loop_);
      return;
    }
    GVariant* properties = g_variant_get_child_value(reply, 0);
    // A lookup leaves its variable untouched when the key is absent or has another type, so a
    // missing coordinate stays NAN and PlausibleFix turns it down.
    double latitude = NAN, longitude = NAN, accuracy = NAN;
    g_variant_lookup(properties, "Latitude", "d", &latitude);
    g_variant_lookup(properties, "Longitude", "d", &longitude);
    g_variant_lookup(properties, "Accuracy", "d", &accuracy);
    g_variant_unref(properties);
    g_variant_unref(reply);
    if (!PlausibleFix(latitude, longitude)) return;  // wait for a better one
    // Later fixes skip this block and only replace the position.
    if (!fixed_) {
      fixed_ = true;
      g_source_destroy(timeout_);
      Log("location: GeoClue has the device's position (to about " + std::to_string(std::lround(accuracy)) + " m)");
    }
    owner_.Fixed(this, {static_cast<float>(latitude), static_cast<float>(longitude)});
  }

  // Always false, so a caller can `return Fail(...)`. A cancelled start is no failure.
  bool Fail(const std::string& context, GError* error) {
    Refusal refusal{context};
    if (error) {
      // Read before the error is freed below. Stop interrupts a call under way in this manner, and
      // that must neither be logged nor turn the status to Failed.
      const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
      g_dbus_error_strip_remote_error(error);
      // Before GeoClue is asked anything, the bus's own words say best what is wrong.
      if (context.empty())
        refusal = Explain(error);
      else
        refusal.why += std::string(": ") + error->message;
      g_error_free(error);
      if (cancelled) return false;
    }
    Log("location: off: " + refusal.why);
    owner_.Failed(this, refusal.why, refusal.refused);
    return false;
  }

  static gboolean OnCancelled(GCancellable*, gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }

  static gboolean OnTimeout(gpointer self) {
    auto* session = static_cast<Session*>(self);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", session->options_.timeoutMs / 1000.0);
    session->Fail(std::string("no position from GeoClue within ") + seconds + " s", nullptr);
    g_main_loop_quit(session->loop_);
    return G_SOURCE_REMOVE;
  }

  static void OnLocationUpdated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                GVariant* parameters, gpointer self) {
    // g_variant_get demands a matching type, so other shapes are dropped first. The signal carries
    // the old and the new location path, and only the second is read.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oo)"))) return;
    const gchar* location = nullptr;
    g_variant_get(parameters, "(&o&o)", nullptr, &location);
    static_cast<Session*>(self)->ReadLocation(location);
  }

  // This reference and the next point into the service, which joins the worker before its members
  // go away.
  GeoClueLocationService& owner_;
  const Options& options_;
  GMainContext* context_;
  GMainLoop* loop_;
  GCancellable* cancel_;
  GSource* timeout_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  std::string client_;
  guint subscription_ = 0;
  // Set once GeoClue has accepted Start; End sends Stop only in that case.
  bool started_ = false;
  bool fixed_ = false;
};

GeoClueLocationService::GeoClueLocationService() : GeoClueLocationService(Options{}) {}
GeoClueLocationService::GeoClueLocationService(Options options) : options_(std::move(options)) {}

GeoClueLocationService::~GeoClueLocationService() {
  // Cancelling first keeps the join short, as it interrupts both a blocking call and the loop.
  Stop();
  if (worker_.joinable()) worker_.join();
}

bool GeoClueLocationService::isEnabledByUser() const {
  std::lock_guard lock(mutex_);
  return !refused_;
}

void GeoClueLocationService::Start() {
  // Stop has released the mutex again before the join below. The old session may still need it in
  // Fixed or Failed, so joining with it held could deadlock.
  Stop();
  // The previous session was cancelled; it only has to close its connection.
  if (worker_.joinable()) worker_.join();
  std::shared_ptr<Session> session;
  {
    std::lock_guard lock(mutex_);
    status_ = Status::Initializing;
    failure_.clear();
    // Stored before the thread starts, so even the session's first report finds it current.
    session_ = session = std::make_shared<Session>(*this, options_);
  }
  // The thread holds its own reference, which keeps the session alive after Stop drops session_.
  worker_ = std::thread([session] { session->Run(); });
}

void GeoClueLocationService::Stop() {
  std::lock_guard lock(mutex_);
  if (session_) session_->Cancel();
  // From here on, reports from the cancelled session no longer match and are ignored.
  session_.reset();
  // A failure and its reason stay readable after Stop, until the next Start clears them.
  if (status_ != Status::Failed) status_ = Status::Stopped;
}

LocationService::Status GeoClueLocationService::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

LocationService::Fix GeoClueLocationService::lastData() const {
  std::lock_guard lock(mutex_);
  return fix_;
}

std::string GeoClueLocationService::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void GeoClueLocationService::Fixed(const Session* from, Fix fix) {
  std::lock_guard lock(mutex_);
  if (session_.get() != from) return;
  fix_ = fix;
  status_ = Status::Running;
}

void GeoClueLocationService::Failed(const Session* from, std::string why, bool refused) {
  std::lock_guard lock(mutex_);
  if (session_.get() != from) return;
  status_ = Status::Failed;
  failure_ = std::move(why);
  // Once set, a refusal lasts as long as this service object; a later Start does not clear it.
  refused_ = refused_ || refused;
}

}  // namespace zv
