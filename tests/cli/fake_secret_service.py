#!/usr/bin/python3
"""A Secret Service (org.freedesktop.secrets) that misbehaves as a desktop's
may, for kolvanectl's keyring tests on a private D-Bus session:

    fake_secret_service.py silent LOG        owns the name and never answers
    fake_secret_service.py locked LOG DELAY  every item is locked, and each
                                             unlock prompt is dismissed after
                                             DELAY seconds

Every method call is written to LOG, one line each, after a first line
"ready" once the name is owned. It leaves the bus when it gets SIGTERM.
Debian's python3-dbus, hence /usr/bin/python3.
"""
import signal
import sys

import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

SERVICE = "org.freedesktop.Secret.Service"
PROMPT = "org.freedesktop.Secret.Prompt"
ROOT = "/org/freedesktop/secrets"
COLLECTION = dbus.ObjectPath(ROOT + "/collection/login")
ITEM = dbus.ObjectPath(COLLECTION + "/1")
PROMPT_PATH = dbus.ObjectPath(ROOT + "/prompt/1")

mode, log_path = sys.argv[1], sys.argv[2]
delay = float(sys.argv[3]) if mode == "locked" else 0
log = open(log_path, "a", buffering=1)


class Prompt(dbus.service.Object):
    @dbus.service.method(PROMPT, in_signature="s")
    def Prompt(self, window):
        log.write("Prompt\n")
        GLib.timeout_add(int(delay * 1000), self.dismiss)

    @dbus.service.method(PROMPT)
    def Dismiss(self):
        log.write("Dismiss\n")

    def dismiss(self):
        self.Completed(True, dbus.Array([], signature="o", variant_level=1))
        return False

    @dbus.service.signal(PROMPT, signature="bv")
    def Completed(self, dismissed, result):
        pass


class Service(dbus.service.Object):
    """Each call answers through ok, unless the service is silent."""

    def answer(self, name, ok, *values):
        log.write(name + "\n")
        if mode != "silent":
            ok(*values)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}",
                         async_callbacks=("ok", "error"))
    def GetAll(self, interface, ok, error):
        self.answer("GetAll", ok, {"Collections": dbus.Array([COLLECTION], signature="o")})

    @dbus.service.method(SERVICE, in_signature="sv", out_signature="vo",
                         async_callbacks=("ok", "error"))
    def OpenSession(self, algorithm, argument, ok, error):
        if algorithm != "plain":
            log.write("OpenSession " + algorithm + "\n")
            if mode != "silent":
                error(dbus.exceptions.DBusException(
                    "not supported", name="org.freedesktop.DBus.Error.NotSupported"))
            return
        self.answer("OpenSession plain", ok, dbus.String("", variant_level=1),
                    dbus.ObjectPath(ROOT + "/session/1"))

    @dbus.service.method(SERVICE, in_signature="a{ss}", out_signature="aoao",
                         async_callbacks=("ok", "error"))
    def SearchItems(self, attributes, ok, error):
        self.answer("SearchItems", ok, dbus.Array([], signature="o"),
                    dbus.Array([ITEM], signature="o"))

    @dbus.service.method(SERVICE, in_signature="ao", out_signature="aoo",
                         async_callbacks=("ok", "error"))
    def Unlock(self, objects, ok, error):
        self.answer("Unlock", ok, dbus.Array([], signature="o"), PROMPT_PATH)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
loop = GLib.MainLoop()
name = dbus.service.BusName("org.freedesktop.secrets", bus)
service = Service(bus, ROOT)
prompt = Prompt(bus, PROMPT_PATH)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
log.write("ready\n")
loop.run()
