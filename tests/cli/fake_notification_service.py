#!/usr/bin/python3
"""A desktop notification server (org.freedesktop.Notifications) that shows
nothing and records what it is sent, for kolvanectl's tests on a private
D-Bus session:

    fake_notification_service.py plain LOG    the body is plain text
    fake_notification_service.py markup LOG   the body is read as markup

Each Notify call is written to LOG as one line of JSON, after a first line
"ready" once the name is owned. It leaves the bus when it gets SIGTERM.
Debian's python3-dbus, hence /usr/bin/python3.
"""
import json
import signal
import sys

import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"

mode, log_path = sys.argv[1], sys.argv[2]
log = open(log_path, "a", buffering=1, encoding="utf-8")


class Server(dbus.service.Object):
    last_id = 0

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["body", "body-markup"] if mode == "markup" else ["body"]

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        log.write(json.dumps({
            "app": str(app), "replaces": int(replaces), "icon": str(icon),
            "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
            "hints": {str(k): (int(v) if isinstance(v, (dbus.Byte, dbus.Int32, dbus.UInt32))
                               else str(v)) for k, v in hints.items()},
            "timeout": int(timeout)}, ensure_ascii=False) + "\n")
        return self.last_id

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "kolvane tests", "1", "1.2")


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
loop = GLib.MainLoop()
name = dbus.service.BusName(NAME, bus)
server = Server(bus, PATH)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
log.write("ready\n")
loop.run()
