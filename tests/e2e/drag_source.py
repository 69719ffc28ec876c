#!/usr/bin/env python3
"""A GTK 3 window at (700, 100) whose button drags the file given as its argument, as a file
manager drags a file: as a text/uri-list. Prints "dragged" when a drag ends."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

path = sys.argv[1]
window = Gtk.Window(title="Drag source")
window.move(700, 100)
window.set_default_size(200, 100)
button = Gtk.Button(label="ride.gpx")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
button.drag_source_add_uri_targets()
button.connect("drag-data-get",
               lambda widget, context, data, info, time:
               data.set_uris([GLib.filename_to_uri(path, None)]))
button.connect("drag-end", lambda widget, context: print("dragged", flush=True))
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
