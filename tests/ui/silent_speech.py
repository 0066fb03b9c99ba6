# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech server for Orca that says nothing and writes down what it is given: it stands in for
the synthesizer in the screen reader tests. Named in Orca's settings as its speech server factory
and found on PYTHONPATH; each utterance, and each stop that would cut speech short, becomes one
line of the file named by SIMULATEUR_SPEECH_LOG as soon as Orca hands it over."""

import os
import time

from orca import debug, speechserver

_LOG = os.environ.get("SIMULATEUR_SPEECH_LOG")


def _note(kind, text=""):
    if not _LOG:
        return
    line = " ".join(str(text).split())
    with open(_LOG, "a", encoding="utf-8") as f:
        f.write(f"{time.monotonic():.3f}\t{kind}\t{line}\n")
    # Orca's own log, up to this utterance, for a failing test to show.
    if debug.debugFile:
        debug.debugFile.flush()


class SpeechServer(speechserver.SpeechServer):
    """Takes every utterance, plays none and notes each one."""

    _one = None

    @staticmethod
    def getFactoryName():
        return "Silence"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._one is None:
            SpeechServer._one = SpeechServer()
        return SpeechServer._one

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["Silence", "silence"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _note("speak", text)

    def speakCharacter(self, character, acss=None):
        _note("speak", character)

    def speakKeyEvent(self, event, acss=None):
        _note("key", event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        # Each utterance is over as soon as it is taken; Orca reads on, and ends when told so.
        context = None
        for context, _acss in utteranceIterator:
            _note("speak", context.utterance)
            progressCallback(context, speechserver.SayAllContext.PROGRESS)
        if context is not None:
            progressCallback(context, speechserver.SayAllContext.COMPLETED)

    def stop(self):
        _note("stop")
