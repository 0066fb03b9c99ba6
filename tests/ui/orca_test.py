# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says of the form Simulateur, key by key: each row presses its keys and waits, with a
deadline, until Orca has said the row's words, then until Orca is quiet, and checks what it said
once and what it must not say. Prints the whole transcript. Run by orca_test.sh with the file
where the silent speech server writes down each utterance."""

import os
import re
import subprocess
import sys
import time

LOG = sys.argv[1]
QUIET = 0.8  # seconds without a new utterance after which Orca has said all an event makes it say


def utterances():
    """What Orca has said so far, one utterance an item, as its speech server wrote it down."""
    with open(LOG, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t", 2)[2] for line in f if "\tspeak\t" in line]


def said_since(start):
    return utterances()[start:]


def wait_quiet(start, deadline):
    """Polls until no utterance has come for QUIET seconds (or the deadline passes)."""
    count, since = len(said_since(start)), time.time()
    while time.time() < deadline:
        time.sleep(0.05)
        now = len(said_since(start))
        if now != count:
            count, since = now, time.time()
        elif time.time() - since >= QUIET:
            return True
    return False


def short(text, width=110):
    return text if len(text) <= width else text[:width - 1] + "…"


# Each row: what it shows, the keys pressed, the words Orca must say (each within one utterance
# or across them), the words it must not say more than once, words it must not say at all, and
# maybe a pattern that every utterance must match whole. The same rows hold for the window and
# the page.
# Rows run in order, each from where the one before left the window.
ROWS = [
    ("the window opens with the focus on « Lancer Démo », in French words", [],
     ["Simulateur Moteur Pas à Pas", "Lancer Démo bouton"], [], ["embedded"]),
] + [
    # Tab along the form names only what is seen: no step picture under the choice page.
    (f"Tab reaches « {name} »", ["Tab"], [name], [], ["unipolaire image", "bipolaire image"])
    for name in ("Vitesse", "Quitter", "Mode PAS", "SENS de rotation", "Stop", "Page de choix",
                 "À propos", "Photo du moteur")
] + [
    ("Shift+Tab goes back the same way to « Lancer Démo »", ["shift+Tab"] * 8,
     ["Lancer Démo bouton"], [], ["unipolaire image", "bipolaire image"]),
    ("F10 puts the menu bar under the keyboard on « ? »", ["F10"], ["À propos"], [], []),
    ("Right reaches the empty entry", ["Right"], ["Entrée de menu vide"], [], []),
    ("Right reaches « Alimentation »", ["Right"], ["Alimentation"], [], []),
    ("Down opens « Alimentation » on « Unipolaire », telling the opening once", ["Down"],
     ["Unipolaire"], ["étendu"], []),
    ("Down reaches « Bipolaire »", ["Down"], ["Bipolaire"], [], ["Unipolaire"]),
    ("Enter chooses « Bipolaire » and the focus goes back to « Lancer Démo »", ["Return"],
     ["Lancer Démo bouton"], [], []),
    ("Space on « Lancer Démo » runs the bipolar motor, its first step told by its short name",
     ["space"], ["Pas 1 bipolaire"], [], ["unipolaire", "k1="]),
    ("Tab reaches the speed bar", ["Tab"], ["Vitesse"], [], []),
    ("End makes it slowest, and its new value is read with its unit", ["End"], ["2000 ms"], [],
     []),
    ("a step is told by its short name, with nothing queued behind", [], ["bipolaire"], [], [],
     r"(notification )?Pas \d bipolaire\.?"),
    ("the next step too", [], ["bipolaire"], [], [], r"(notification )?Pas \d bipolaire\.?"),
    ("Esc stops the motor and tells the held step once, in full", ["Escape"],
     ["bipolaire : k1="], ["bipolaire : k1="], []),
    ("« ? » chosen while the motor stands still tells the about panel once, in full",
     ["F10", "Return"], ["À propos : Simulateur de Moteur Pas à Pas"],
     ["À propos : Simulateur de Moteur Pas à Pas"], []),
]

# The chronogram beside the form, after the stop: F2 takes the keyboard to its table, Tab to
# "Pas suivant", which tells why it can be used, Space makes one step told by its short name
# alone, and F2 gives the keyboard back to the speed bar.
ROWS += [
    ("F2 opens the chronogram, its table read once under its French title", ["F2"],
     ["Chronogramme", "tableau", "Les 16 derniers pas"], ["Chronogramme", "Les 16 derniers pas"],
     ["embedded", " row", " column"]),
    ("Tab reaches « Pas suivant », told with what it does", ["Tab"],
     ["Pas suivant", "Fait le seul pas"], ["Fait le seul pas"], []),
    ("Space on « Pas suivant » makes one step, told by its short name once", ["space"],
     ["bipolaire"], ["bipolaire"], ["k1="]),
    ("F2 closes the chronogram, the keyboard back on the speed bar", ["F2"], ["Vitesse"], [],
     ["Chronogramme"]),
]


def rows():
    """The table, or with SIMULATEUR_ORCA_KEYS ("Tab F10 Right ...") those keys one by one, each
    waited for until Orca is quiet and checked for nothing but English: a transcript to read."""
    keys = os.environ.get("SIMULATEUR_ORCA_KEYS")
    if not keys:
        return ROWS
    # "pas" presses nothing: it waits for the next step to be told.
    return [("open", [], [], [], [])] + [
        (k, [], ["Pas "], [], []) if k == "pas" else (k, [k], [], [], []) for k in keys.split()]


def main():
    failures = []
    transcript = []
    for name, keys, words, once, never, *only in rows():
        # The first row hears all that Orca said since it started, its greeting included.
        start = len(utterances()) if transcript else 0
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
        deadline = time.time() + 15
        while time.time() < deadline and not all(w in " ".join(said_since(start)) for w in words):
            time.sleep(0.05)
        wait_quiet(start, time.time() + 15)
        said = said_since(start)
        text = " ".join(said)
        transcript.append((" ".join(keys) or "(rien)", said))
        missing = [w for w in words if w not in text]
        twice = [w for w in once if text.count(w) > 1]
        wrong = [w for w in never if w in text]
        # A row may hold what every utterance must be, whole.
        wrong += [u for u in said if only and not re.fullmatch(only[0], u)]
        ok = not (missing or twice or wrong)
        print(("ok   " if ok else "FAIL ") + name, flush=True)
        if not ok:
            failures.append(name)
            for what, found in (("not said", missing), ("said more than once", twice),
                                ("said", wrong)):
                if found:
                    print(f"       {what}: {found}")
            for s in said:
                print(f"       « {short(s)} »")
    # Whenever Orca first speaks of the page's application, it is in French.
    english = [s for _, said in transcript for s in said if "embedded" in s]
    print(("ok   " if not english else "FAIL ") + f"no English word is said ({english})", flush=True)
    if english:
        failures.append("English")
    print("transcript:")
    for keys, said in transcript:
        print(f"  [{keys}]")
        for s in said:
            print(f"      {s}")
    return 1 if failures else 0


sys.exit(main())
