// A stand-in for the session's login manager (org.freedesktop.login1) on
// the bus named by DBUS_SYSTEM_BUS_ADDRESS, with just what xss-lock asks
// of it: the caller's session, its idle and locked hints, and a delay lock
// of suspend. SIGUSR1 announces that the machine is about to sleep,
// SIGUSR2 that it woke up. Each event is a line on standard output:
//
//   ready                   the name is owned
//   delay taken             a delay lock was handed out
//   delay released          every holder has closed it
//   sleep / wake            PrepareForSleep(true) / (false) was sent
//   idle hint N, locked hint N
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>

#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

constexpr const char* Introspection = R"(
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="h" direction="out"/>
    </method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <method name="SetIdleHint"><arg type="b" direction="in"/></method>
    <method name="SetLockedHint"><arg type="b" direction="in"/></method>
    <signal name="Lock"/>
    <signal name="Unlock"/>
  </interface>
</node>)";

constexpr const char* ManagerPath = "/org/freedesktop/login1";
constexpr const char* SessionPath = "/org/freedesktop/login1/session/_31";

GDBusConnection* bus = nullptr;
GDBusNodeInfo* node = nullptr;
GMainLoop* loop = nullptr;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The delay lock is the writing end of a pipe: once every process that
// holds it has closed it, its reading end reports the hang-up.
gboolean DelayReleased(gint fd, GIOCondition, gpointer) {
    char byte;
    if (read(fd, &byte, 1) > 0) return G_SOURCE_CONTINUE;
    close(fd);
    Say("delay released");
    return G_SOURCE_REMOVE;
}

void HandInDelay(GDBusMethodInvocation* invocation) {
    int ends[2];
    if (pipe(ends) != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", "no pipe");
        return;
    }
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&ends[1], 1);  // takes the writing end
    g_unix_fd_add(ends[0], GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), DelayReleased, nullptr);
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", 0), fds);
    g_object_unref(fds);
    Say("delay taken");
}

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer) {
    if (g_str_equal(method, "GetSession") || g_str_equal(method, "GetSessionByPID")) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", SessionPath));
    } else if (g_str_equal(method, "Inhibit")) {
        HandInDelay(invocation);
    } else if (g_str_equal(method, "SetIdleHint") || g_str_equal(method, "SetLockedHint")) {
        gboolean on = FALSE;
        g_variant_get(parameters, "(b)", &on);
        char line[40];
        std::snprintf(line, sizeof line, "%s hint %d", g_str_equal(method, "SetIdleHint") ? "idle" : "locked",
                      on ? 1 : 0);
        Say(line);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    }
}

const GDBusInterfaceVTable VTable = {OnCall, nullptr, nullptr, {}};

void OnBus(GDBusConnection* connection, const gchar*, gpointer) {
    bus = connection;
    g_dbus_connection_register_object(connection, ManagerPath, node->interfaces[0], &VTable, nullptr, nullptr, nullptr);
    g_dbus_connection_register_object(connection, SessionPath, node->interfaces[1], &VTable, nullptr, nullptr, nullptr);
}

void OnName(GDBusConnection*, const gchar*, gpointer) { Say("ready"); }

void OnNameLost(GDBusConnection*, const gchar* name, gpointer) {
    std::fprintf(stderr, "login_manager: cannot own %s\n", name);
    g_main_loop_quit(loop);
}

gboolean Announce(gpointer asleep) {
    if (bus) {
        g_dbus_connection_emit_signal(bus, nullptr, ManagerPath, "org.freedesktop.login1.Manager", "PrepareForSleep",
                                      g_variant_new("(b)", asleep != nullptr), nullptr);
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }
    Say(asleep ? "sleep" : "wake");
    return G_SOURCE_CONTINUE;
}

gboolean Quit(gpointer) {
    g_main_loop_quit(loop);
    return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
    node = g_dbus_node_info_new_for_xml(Introspection, nullptr);
    loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGUSR1, Announce, GINT_TO_POINTER(1));
    g_unix_signal_add(SIGUSR2, Announce, nullptr);
    g_unix_signal_add(SIGTERM, Quit, nullptr);
    g_bus_own_name(G_BUS_TYPE_SYSTEM, "org.freedesktop.login1", G_BUS_NAME_OWNER_FLAGS_NONE, OnBus, OnName, OnNameLost,
                   nullptr, nullptr);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    g_dbus_node_info_unref(node);
    return 0;
}
