# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window Simulateur as a screen reader sees it on the accessibility bus, during a run
driven from the keyboard. Run by accessibility_test.sh inside its own buses and display."""

import hashlib
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

ASSETS = sys.argv[1]
WID = os.environ["XS_WID"]
MENU_H = int(os.environ["XS_MENU_H"])
# The part of its picture that the main area's box shows, in pixels of the client area.
PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H = (int(os.environ["XS_PICTURE_" + k]) for k in "XYWH")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds=0.0):
    """Lets bus events arrive for that long (at least once)."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def wait_for(predicate, deadline=20.0):
    """Lets bus events arrive until predicate() gives a true value, which it returns, or until
    deadline seconds have passed, when it returns None."""
    end = time.time() + deadline
    while time.time() < end:
        pump()
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


# What is told to a reader, in order, as Orca would speak it.
spoken = []


def on_event(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # the object went away meanwhile
        return
    if role == "notification" and event.type.startswith("object:state-changed:showing"):
        if event.detail1:
            spoken.append(("annonce", name))
    elif event.type.startswith("object:state-changed:focused") and event.detail1:
        spoken.append(("focus", f"{name} {role}"))


listener = Atspi.EventListener.new(on_event)
# As a screen reader, also told each change of a name, which keeps what it holds of names current.
for kind in ("object:state-changed:showing", "object:state-changed:focused",
             "object:property-change"):
    listener.register(kind)


def find_app():
    """The application whose window is the form's, whatever name the program gives itself."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.childCount and app[0].name == "Simulateur Moteur Pas à Pas":
            return app
    return None

def main():
    """The checks, run inside the accessibility library's own main loop as a screen reader runs
    them: only there does the library keep what it has read and change it by the events told."""
    app = wait_for(find_app)
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return 1
    frame = app[0]


    def descendants(obj):
        for child in obj:
            if child is None:
                continue
            yield child
            yield from descendants(child)


    def showing(obj):
        return obj.getState().contains(pyatspi.STATE_SHOWING)


    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, None, Gio.DBusCallFlags.NONE, 2000).unpack()[0]
    # A connection of its own to the accessibility bus, past what the library holds.
    accessibility_bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None)


    def shown_states(obj):
        state = obj.getState()
        return (state.contains(pyatspi.STATE_SHOWING), state.contains(pyatspi.STATE_VISIBLE))


    def states_afresh(obj):
        """shown_states() as the window reports them now, asked on the bus whatever this client
        holds and without forgetting it."""
        words = accessibility_bus.call_sync(
            obj.app.bus_name, obj.path, "org.a11y.atspi.Accessible", "GetState", None,
            GLib.VariantType("(au)"), Gio.DBusCallFlags.NONE, 2000).unpack()[0]

        def has(state):
            bit = int(state)
            return bit // 32 < len(words) and bool(words[bit // 32] >> (bit % 32) & 1)

        return (has(pyatspi.STATE_SHOWING), has(pyatspi.STATE_VISIBLE))


    def cache_matches_window(when):
        """A reader keeps the states it has read and changes them by the events it is told: every
        picture's states as this client holds them must be those the window reports afresh, once
        the events told have come."""
        wait_for(lambda: all(shown_states(o) == states_afresh(o) for o in images), deadline=5)
        held = {o.name: shown_states(o) for o in images}
        for o in images:
            o.clear_cache()
        fresh = {o.name: shown_states(o) for o in images}
        stale = sorted(f"{name} {held[name]} != {fresh[name]}" for name in held
                       if held[name] != fresh[name])
        check(not stale, f"{when}: every picture's showing and visible states are told ({stale})")


    # --- Names and roles of every control, at load. ---
    expected = [
        ("frame", "Simulateur Moteur Pas à Pas"),
        ("push button", "Lancer Démo"), ("push button", "Stop"), ("push button", "Quitter"),
        ("scroll bar", "Vitesse"), ("scroll bar", "Mode PAS"), ("scroll bar", "SENS de rotation"),
        ("label", "Alimentation"), ("label", "Alimentation : ?"), ("label", "Mode PAS"),
        ("label", "SENS de rotation"), ("label", "Entier"), ("label", "1/2 "), ("label", "Rapide"),
        ("label", "Lent"),
        ("image", "Page de choix"), ("image", "À propos"), ("image", "Photo du moteur"),
        ("menu bar", ""), ("menu item", "À propos"), ("menu item", "Entrée de menu vide"),
        ("menu item", "Alimentation"), ("menu item", "Unipolaire"), ("menu item", "Bipolaire"),
    ] + [("image", f"Pas {n} {supply}") for supply in ("unipolaire", "bipolaire") for n in range(1, 9)]
    objects = [frame] + list(descendants(frame))
    found = sorted((o.getRoleName(), o.name) for o in objects)
    for role, name in expected:
        check((role, name) in found, f"{role} « {name} » is on the bus")
    for o in objects:
        if o.name and o.description:
            check(o.name not in o.description, f"the description of « {o.name} » does not repeat it")
    images = [o for o in objects if o.getRoleName() == "image"]
    check(len(images) == 19, f"the 19 picture boxes are images ({len(images)})")
    print("note Qt 6.4's bridge carries no Image interface: "
          + ("present" if "Image" in images[0].get_interfaces() else "absent"))
    label3 = next(o for o in objects if o.name.startswith("Alimentation : "))
    targets = [r.getTarget(i).name for r in label3.getRelationSet()
               if r.getRelationType() == Atspi.RelationType.LABELLED_BY
               for i in range(r.getNTargets())]
    check(targets == ["Alimentation"], f"Label3 is labelled by the heading Alimentation ({targets})")


    def application_locales():
        """The locale each Qt application on the accessibility bus reports, so speech picks a voice."""
        bus = accessibility_bus
        names = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "ListNames", None, None, Gio.DBusCallFlags.NONE, 2000).unpack()[0]
        locales = []
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                toolkit = bus.call_sync(name, "/org/a11y/atspi/accessible/root",
                                        "org.freedesktop.DBus.Properties", "Get",
                                        GLib.Variant("(ss)", ("org.a11y.atspi.Application",
                                                              "ToolkitName")),
                                        None, Gio.DBusCallFlags.NONE, 2000).unpack()[0]
                if toolkit != "Qt":
                    continue
                locales.append(bus.call_sync(name, "/org/a11y/atspi/accessible/root",
                                             "org.a11y.atspi.Application", "GetLocale",
                                             GLib.Variant("(u)", (0,)), None,
                                             Gio.DBusCallFlags.NONE, 2000).unpack()[0])
            except GLib.Error:
                continue
        return locales


    locales = application_locales()
    check(locales == ["fr_FR"], f"the application reports the French locale ({locales})")
    at_load = sorted(o.name for o in images if showing(o))
    check(at_load == ["Page de choix", "Photo du moteur", "À propos"],
          f"at load only the choice page, the about panel and the photo show ({at_load})")

    cache_matches_window("at load")

    bars = {o.name: o for o in objects if o.getRoleName() == "scroll bar"}


    def bar_words_are(when, expected):
        """Each bar's value in words, as the attribute a reader speaks in place of the number."""
        for name, words in expected.items():
            said = wait_for(lambda: bars[name].get_attributes().get("valuetext") == words,
                            deadline=5)
            check(said is not None, f"{when}: « {name} » is read « {words} » "
                  f"({bars[name].get_attributes().get('valuetext')})")


    bar_words_are("at load", {"Vitesse": "0 ms", "Mode PAS": "Entier",
                              "SENS de rotation": "sens direct"})

    # --- A run driven from the keyboard: Unipolaire, half steps, Lancer Démo. ---
    chosen_from = len(spoken)
    keys("F10", "Right", "Right", "Down", "Return")
    check(wait_for(lambda: ("focus", "Lancer Démo push button") in spoken[chosen_from:],
                   deadline=5) is not None,
          "once « Unipolaire » is chosen the focus comes back to « Lancer Démo »")
    keys("Tab", "Tab", "Tab", "End", "shift+Tab", "shift+Tab", "shift+Tab", "space")
    check(wait_for(lambda: label3.name == "Alimentation : Unipolaire") is not None,
          "Label3 reads « Alimentation : Unipolaire » once the demonstration runs")
    bar_words_are("once it runs", {"Vitesse": "100 ms", "Mode PAS": "1/2 pas"})


    def digest(data):
        return hashlib.md5(data).hexdigest()


    def screen_picture():
        shot = subprocess.run(["import", "-silent", "-window", WID, "-crop",
                               f"{PICTURE_W}x{PICTURE_H}+{PICTURE_X}+{PICTURE_Y + MENU_H}",
                               "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout
        return digest(shot)


    names = {}
    for n in range(1, 18):
        if n == 9:
            continue
        gif = os.path.join(ASSETS, f"Picture{n}.gif")
        rgb = subprocess.run(["convert", gif, "-depth", "8", "rgb:-"], capture_output=True,
                             check=True).stdout
        # Picture10 is cut 6 rows short in its box, so its view is none of these; the run here is
        # unipolar.
        names[digest(rgb)] = f"Pas {n if n < 9 else n - 9} {'unipolaire' if n < 9 else 'bipolaire'}"


    def step_images_showing():
        """Read afresh from the window, whatever this client holds."""
        steps = [o for o in images if o.name.startswith("Pas ")]
        for o in steps:
            o.clear_cache()
        return sorted(o.name for o in steps if showing(o))


    # Read the tree, the screen, then the tree again: a sample counts when no step came between.
    verified = set()
    end = time.time() + 30
    while time.time() < end and len(verified) < 2:
        pump()
        before = step_images_showing()
        seen = names.get(screen_picture())
        after = step_images_showing()
        if before != after or seen is None or seen in verified:
            continue
        check(len(after) == 1, f"exactly one step picture shows ({after})")
        check(after == [seen], f"the one that shows is the one seen on screen ({seen})")
        verified.add(seen)
    check(len(verified) >= 2, f"two steps of the run were read while seen ({sorted(verified)})")
    # What this client holds from here on comes from the events of the steps alone, compared
    # once the motor stands still (a step between the two reads would part them).
    last = screen_picture()
    check(wait_for(lambda: screen_picture() != last, deadline=5) is not None,
          "the motor steps on")

    # --- Esc: the motor stops and the step now seen is told once. ---
    told_before = len(spoken)
    keys("Escape")


    def told():
        return [text for kind, text in spoken[told_before:] if kind == "annonce"]


    def held_is_told():
        held = names.get(screen_picture())
        return held is not None and any(text.startswith(held + " : ") for text in told())


    wait_for(held_is_told, deadline=5)
    held = names.get(screen_picture())
    told_once = told()
    check(len(told_once) == 1 and held is not None and told_once[0].startswith(held + " : "),
          f"after Esc the held step is told once ({held}: {told_once})")

    cache_matches_window("after Esc")
    check(told() == told_once, f"nothing more is told while the motor stands still ({told()})")

    print("spoken:")
    for kind, text in spoken:
        print(f"  [{kind}] {text}")
    return 1 if failures else 0


status = []
GLib.idle_add(lambda: status.append(main()) or Atspi.event_quit() or False)
Atspi.event_main()
sys.exit(status[0] if status else 1)
