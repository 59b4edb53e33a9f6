#include "geoclue_stand_in.h"

#include <chrono>
#include <fstream>

#include "../missions/score_server_process.h"

namespace zv::test {
namespace {

constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* kLocationPath = "/org/freedesktop/GeoClue2/Client/1/Location/0";

// Serve picks the interfaces by position, 0 for the manager, 1 for the client and 2 for the
// location, so their order here must match its table.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.GeoClue2.Manager">
    <method name="GetClient"><arg name="client" type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Client">
    <property name="Location" type="o" access="read"/>
    <property name="DesktopId" type="s" access="readwrite"/>
    <property name="RequestedAccuracyLevel" type="u" access="readwrite"/>
    <method name="Start"/>
    <method name="Stop"/>
    <signal name="LocationUpdated"><arg name="old" type="o"/><arg name="new" type="o"/></signal>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Location">
    <property name="Latitude" type="d" access="read"/>
    <property name="Longitude" type="d" access="read"/>
    <property name="Accuracy" type="d" access="read"/>
  </interface>
</node>)";

constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

// address_ stays empty if the daemon does not start or its socket does not appear within ten
// seconds; callers check for that.
PrivateBus::PrivateBus() {
  const std::string socket = (dir_ / "bus").string();
  std::string config = kBusConfig;
  // The 8 is the length of "@SOCKET@", so the two must change together.
  config.replace(config.find("@SOCKET@"), 8, socket);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // daemon reads it.
  std::ofstream(dir_ / "bus.conf") << config;
  // Without forking, the spawned PID stays the daemon's own, and the destructor can stop it by
  // that PID.
  pid_ = testing_support::SpawnQuietly(
      {"dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + (dir_ / "bus.conf").string()});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Checked again because the loop also ends at the deadline.
  if (pid_ > 0 && std::filesystem::exists(socket)) address_ = "unix:path=" + socket;
}

PrivateBus::~PrivateBus() { testing_support::StopProcess(pid_); }

GeoClueStandIn::GeoClueStandIn(const std::string& busAddress, Behaviour behaviour) : behaviour_(behaviour) {
  // GDBus delivers an object's calls to the context that was the thread default when it was
  // registered, so the push has to surround Serve. It is popped before the thread starts, because
  // that thread then takes the same context for itself.
  g_main_context_push_thread_default(context_);
  serving_ = Serve(busAddress);
  g_main_context_pop_thread_default(context_);
  thread_ = std::thread([this] {
    g_main_context_push_thread_default(context_);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
}

GeoClueStandIn::~GeoClueStandIn() {
  // Quits from inside the loop: a quit before the thread reaches the loop would be lost.
  GSource* quit = g_idle_source_new();
  g_source_set_callback(
      quit, [](gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return gboolean{G_SOURCE_REMOVE}; },
      loop_, nullptr);
  g_source_attach(quit, context_);
  g_source_unref(quit);
  // The thread still uses the connection, the loop and the context, so they are released only
  // after it has ended.
  thread_.join();
  if (bus_) {
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

bool GeoClueStandIn::Serve(const std::string& busAddress) {
  // A connection of its own, not the process's shared one, so closing it touches nobody else. The
  // message bus flag makes it introduce itself to the daemon, which claiming a name requires.
  bus_ = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (!bus_) return false;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {OnCall, OnGet, OnSet, {}};
  // The number is the position of the interface in kIntrospection.
  const std::pair<const char*, int> objects[] = {{"/org/freedesktop/GeoClue2/Manager", 0}, {kClientPath, 1}, {kLocationPath, 2}};
  bool ok = true;
  // Registration returns 0 on failure; after the first failure the remaining objects are skipped
  // and Serve ends up false.
  for (const auto& [path, interface] : objects)
    ok = ok && g_dbus_connection_register_object(bus_, path, node->interfaces[interface], &vtable, this, nullptr, nullptr) != 0;
  g_dbus_node_info_unref(node);
  // The name is claimed after the objects are registered, so a client that sees the name also
  // finds them. Flag 4 asks the daemon not to queue: a name already taken gives an answer other
  // than 1 and Serve returns false.
  GVariant* owned = g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", "org.freedesktop.GeoClue2", 4u),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (!owned) return false;
  guint32 answer = 0;
  g_variant_get(owned, "(u)", &answer);
  g_variant_unref(owned);
  return ok && answer == 1;  // the primary owner
}

GeoClueStandIn::Seen GeoClueStandIn::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void GeoClueStandIn::OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
                            GDBusMethodInvocation* invocation, gpointer self) {
  auto* geoclue = static_cast<GeoClueStandIn*>(self);
  const std::string name = method;
  // Answered before the lock because it touches nothing shared.
  if (name == "GetClient") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
    return;
  }
  std::lock_guard lock(geoclue->mutex_);
  if (name == "Stop") {
    ++geoclue->seen_.stops;
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  // Only Start is left here. It is counted before the checks, so a refused start is seen by the
  // tests too.
  ++geoclue->seen_.starts;
  // As the daemon: no start without the application's name, and the player may say no.
  if (geoclue->seen_.desktopId.empty())
    g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED,
                                                  "'DesktopId' property must be set");
  else if (geoclue->behaviour_.refuseStart)
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, "'%s' disallowed by user",
                                          geoclue->seen_.desktopId.c_str());
  else {
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (geoclue->behaviour_.sendFix) {  // after the answer, as the daemon does
      GSource* later = g_idle_source_new();
      g_source_set_callback(later, Announce, self, nullptr);
      g_source_attach(later, geoclue->context_);
      g_source_unref(later);
    }
  }
}

gboolean GeoClueStandIn::Announce(gpointer self) {
  auto* geoclue = static_cast<GeoClueStandIn*>(self);
  // With no destination the signal is broadcast. The old path "/" says that there was no earlier
  // location, and the new one is where the client reads the coordinates.
  g_dbus_connection_emit_signal(geoclue->bus_, nullptr, kClientPath, "org.freedesktop.GeoClue2.Client",
                                "LocationUpdated", g_variant_new("(oo)", "/", kLocationPath), nullptr);
  return G_SOURCE_REMOVE;
}

GVariant* GeoClueStandIn::OnGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                                GError**, gpointer self) {
  auto* geoclue = static_cast<GeoClueStandIn*>(self);
  const std::string name = property;
  std::lock_guard lock(geoclue->mutex_);
  if (name == "Latitude") return g_variant_new_double(geoclue->behaviour_.latitude);
  if (name == "Longitude") return g_variant_new_double(geoclue->behaviour_.longitude);
  if (name == "Accuracy") return g_variant_new_double(geoclue->behaviour_.accuracy);
  if (name == "DesktopId") return g_variant_new_string(geoclue->seen_.desktopId.c_str());
  if (name == "RequestedAccuracyLevel") return g_variant_new_uint32(geoclue->seen_.accuracyLevel);
  // The remaining property is Location. Before any start it is "/", since an object path may not
  // be empty.
  return g_variant_new_object_path(geoclue->seen_.starts > 0 ? kLocationPath : "/");
}

gboolean GeoClueStandIn::OnSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                               GVariant* value, GError**, gpointer self) {
  auto* geoclue = static_cast<GeoClueStandIn*>(self);
  // The tests read seen_ from another thread, so the write is locked.
  std::lock_guard lock(geoclue->mutex_);
  // GDBus lets through only the writable properties of the introspection, with their declared
  // types, so anything but DesktopId is the accuracy level as an unsigned number. A client has to
  // set DesktopId before Start, or the start is denied.
  if (std::string(property) == "DesktopId")
    geoclue->seen_.desktopId = g_variant_get_string(value, nullptr);
  else
    geoclue->seen_.accuracyLevel = g_variant_get_uint32(value);
  return TRUE;
}

}  // namespace zv::test
