# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says of the form Simulateur, key by key: each row presses its keys and waits, with a
deadline, until Orca has said the row's words, then until Orca is quiet, and checks what it said
once and what it must not say. A row may listen on while the motor runs, and bound the speech the
running motor queues meanwhile. Prints the whole transcript. Run by orca_test.sh with the file
where the silent speech server writes down each utterance."""

import io
import os
import re
import subprocess
import sys
import time
import wave

LOG = sys.argv[1]
QUIET = 0.8  # seconds without a new utterance after which Orca has said all an event makes it say


def events():
    """What Orca has handed its speech server so far, in order: (time, "speak" or "stop", text),
    on the clock of time.monotonic(), as its speech server wrote it down."""
    with open(LOG, encoding="utf-8") as f:
        # A line still being written is taken once it is whole.
        lines = [line[:-1].split("\t", 2) for line in f if line.endswith("\n")]
    return [(float(t), kind, rest[0] if rest else "") for t, kind, *rest in lines]


def utterances():
    """What Orca has said so far, one utterance an item."""
    return [text for _, kind, text in events() if kind == "speak"]


_LENGTHS = {}


def spoken_length(text):
    """How long espeak-ng's French voice at its default rate takes to say the text, in seconds."""
    if text not in _LENGTHS:
        out = subprocess.run(["espeak-ng", "-v", "fr", "--stdout", text], check=True,
                             capture_output=True).stdout
        # Written to a pipe, the header cannot give the length: the samples after it do.
        with wave.open(io.BytesIO(out)) as w:
            frame = w.getsampwidth() * w.getnchannels()
            _LENGTHS[text] = (len(out) - 44) / frame / w.getframerate()
    return _LENGTHS[text]


def motor_queue(windows):
    """The most speech, in seconds, that what Orca was handed within the windows (the running
    motor's own speech: no key was pressed then) ever had queued, played one utterance after
    another behind all that came before it, and cut off by each stop as a key press cuts it."""
    queued = []  # (handed over, ends, length, the motor's)
    busy = 0.0
    worst = 0.0
    handed = []  # when each of the motor's utterances was handed over
    for t, kind, text in events():
        if kind == "stop":
            queued = [q for q in queued if q[1] <= t]
            busy = min(busy, t)
            continue
        if kind != "speak":
            continue
        length = spoken_length(text)
        busy = max(busy, t) + length
        motors = any(start <= t <= end for start, end in windows)
        queued.append((t, busy, length, motors))
        if motors:
            handed.append(t)
        # Right after a hand-over the queue is at its longest until the next one.
        worst = max(worst, sum(min(length, ends - t) for _, ends, length, motor in queued
                               if motor and ends > t))
    return worst, [round(b - a, 2) for a, b in zip(handed, handed[1:])][:12]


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
# maybe a pattern that every utterance must match whole, and maybe, as a dict, how many seconds
# it listens at least ("listen") and the most speech in seconds that the running motor may have
# queued meanwhile ("queue"). The same rows hold for the window and the page.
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
    ("Space on « Lancer Démo » runs the bipolar motor, its first step told by its number",
     ["space"], ["Pas 1"], [], ["unipolaire", "k1="]),
    ("Tab reaches the speed bar", ["Tab"], ["Vitesse"], [], []),
    ("End makes it slowest, and its new value is read with its unit", ["End"], ["2000 ms"], [],
     []),
    ("a step is told by its number, with nothing queued behind", [], ["Pas "], [], [],
     r"(notification )?Pas \d\.?", {"listen": 6, "queue": 2.0}),
    ("the next step too", [], ["Pas "], [], [], r"(notification )?Pas \d\.?"),
    ("Esc stops the motor and tells the held step once, in full", ["Escape"],
     ["bipolaire : k1="], ["bipolaire : k1="], []),
    ("« ? » chosen while the motor stands still tells the about panel once, in full",
     ["F10", "Return"], ["À propos : Simulateur de Moteur Pas à Pas"],
     ["À propos : Simulateur de Moteur Pas à Pas"], []),
]

# The focus on the running motor, at 100 ms, 1000 ms and 2000 ms a step: Tab onto its picture
# reads it once, then the focus stays put while it runs, each step told only by the presentation's
# rule (none at 100 ms; at 1000 and 2000 ms by their numbers, once the reading of the picture is
# over), and Esc tells the step held once. Nothing that the motor makes Orca say ever waits behind
# more than the 2 s of one telling.
TO_THE_MOTOR = ["Tab"] * 6  # past the bars, "Quitter" and "Stop", from « Lancer Démo »
for period, keys, listen in (("100 ms", ["Home"], 4), ("1000 ms", ["Page_Down"] * 9, 20),
                             ("2000 ms", ["End"], 20)):
    ROWS += [
        (f"the speed bar at {period}", keys, [period], [], []),
        ("Shift+Tab goes back to « Lancer Démo »", ["shift+Tab"], ["Lancer Démo bouton"], [], []),
        (f"Space runs the motor at {period}, its speech queued under 2 s with the focus off it",
         ["space"], [], [], ["k1="], None, {"listen": 1.5 if period == "100 ms" else 7,
                                            "queue": 2.0}),
        (f"Tab onto the running motor at {period} reads its step once", TO_THE_MOTOR,
         ["bipolaire image", "k1="], ["k1="], []),
        (f"the focus stays on the motor at {period}, nothing read again", [],
         [] if period == "100 ms" else ["Pas "], [], ["k1=", "image"],
         r"(notification )?Pas \d\.?", {"listen": listen, "queue": 2.0}),
        (f"Esc stops the motor at {period} and tells the step held once", ["Escape"], ["k1="],
         ["k1="], []),
        ("Shift+Tab goes back to the speed bar", ["shift+Tab"] * 5, ["Vitesse"], [], []),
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
    for name, keys, words, once, never, *more in rows():
        only = more[0] if more else None
        options = more[1] if len(more) > 1 else {}
        # The first row hears all that Orca said since it started, its greeting included.
        start = len(utterances()) if transcript else 0
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
        began = time.time()
        listened = time.monotonic()
        deadline = began + 15 + options.get("listen", 0)
        while time.time() < deadline and not all(w in " ".join(said_since(start)) for w in words):
            time.sleep(0.05)
        # Listening on while the motor runs, until a word it must not say comes.
        while time.time() < began + options.get("listen", 0):
            if any(w in " ".join(said_since(start)) for w in never):
                break
            time.sleep(0.05)
        wait_quiet(start, time.time() + 15)
        said = said_since(start)
        text = " ".join(said)
        transcript.append((" ".join(keys) or "(rien)", said))
        missing = [w for w in words if w not in text]
        twice = [w for w in once if text.count(w) > 1]
        wrong = [w for w in never if w in text]
        # A row may hold what every utterance must be, whole.
        wrong += [u for u in said if only and not re.fullmatch(only, u)]
        queue = None
        if "queue" in options:
            queue, gaps = motor_queue([(listened, time.monotonic())])
            if queue >= options["queue"]:
                wrong.append(f"{queue:.2f} s queued")
        ok = not (missing or twice or wrong)
        print(("ok   " if ok else "FAIL ") + name, flush=True)
        if queue is not None:
            print(f"       the motor's speech queued at most {queue:.2f} s; its first "
                  f"utterances {gaps} s apart", flush=True)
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
