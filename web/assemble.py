# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""Assembles the one self-contained page: the module, the generated pictures and the three faces
(subset to the characters the form uses) inlined, under a policy that allows no connection.

The page's first frame is markup: the page is first assembled without it, opened once in a
headless browser where the binding draws the load view, and that drawing is kept as the page's
markup. The binding and its module then wait, as text, until just after the first frame."""
import argparse
import base64
import hashlib
import io
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image

# The page's own words, beside those of the stored form.
PAGE_TEXT = ("Le simulateur est terminé. Relancer le simulateur Menus : "
             "Le simulateur ne peut pas démarrer dans ce navigateur.")

# What a browser without JavaScript shows instead of the form: one line, and the form's
# elements out of sight and out of reach.
NO_SCRIPT_STYLE = "#ecran,#annonce{display:none}body{background:#fff}"


def menu_bar_height(style):
    """The menu bar's height in pixels, as the style sheet gives it once."""
    found = re.search(r"--barre:\s*(\d+)px", style)
    if not found:
        sys.exit("assemble.py: page.css gives no menu bar height (--barre)")
    return int(found.group(1))


def b64(data):
    return base64.b64encode(data).decode("ascii")


def subset_font(path, text):
    """The face at path cut down to the glyphs of text, as WOFF2."""
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    # The browser hints on its own; the fonts' instructions would only add bytes.
    options.hinting = False
    # FontForge's own time stamps, which the subsetter would drop anyway, saying so on every build.
    options.drop_tables += ["FFTM"]
    # The face keeps its own date, so that the same sources give the same page.
    font = TTFont(path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def png_uri(path):
    """The generated GIF at path as a PNG address: the same palette and pixels in less than half
    the bytes, its indices packed as tightly as its colours allow."""
    with Image.open(path) as picture:
        picture.load()
        colours = max(picture.getdata()) + 1
        bits = next(b for b in (1, 2, 4, 8) if colours <= 1 << b)
        out = io.BytesIO()
        picture.save(out, "PNG", optimize=True, bits=bits)
    return "data:image/png;base64," + b64(out.getvalue())


def script_safe(text):
    # Nothing in an inline script may close its element early.
    return text.replace("</", "<\\/")


def sha256(text):
    return "'sha256-" + b64(hashlib.sha256(text.encode("utf-8")).digest()) + "'"


def binding_script(parts):
    """The page's binding: its parts, by concern, as the body of the one function that they
    share, in the order given, which is the order in which they run: each declares what the
    later ones use as they start, and the last one starts the page."""
    body = [pathlib.Path(part).read_text(encoding="utf-8") for part in parts]
    return "'use strict';\n\n(function () {\n" + "\n".join(body) + "})();\n"


def draw_markup(browser, page):
    """The load view as the binding draws it in the page without markup, read back as markup."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "dessin.html"
        path.write_text(page, encoding="utf-8")
        command = [browser, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--user-data-dir=" + str(pathlib.Path(folder) / "profil"),
                   "--dump-dom", path.as_uri()]
        # The browser's sandbox cannot start as root; elsewhere it stays on.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        # No session bus to look for; a home of its own where the build has none.
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="disabled:")
        env.setdefault("HOME", folder)
        try:
            done = subprocess.run(command, capture_output=True, text=True, encoding="utf-8",
                                  timeout=120, env=env, check=False)
        except (OSError, subprocess.TimeoutExpired) as error:
            sys.exit("assemble.py: the browser could not draw the load view: " + str(error))
    found = re.search(r"<body>.*?(<div id=\"ecran\">.*?)<script", done.stdout, re.S)
    if done.returncode != 0 or not found or 'class="picture' not in found.group(1):
        last = (done.stderr.strip().splitlines() or ["no output"])[-1]
        sys.exit("assemble.py: the browser drew no load view (status %d): %s"
                 % (done.returncode, last))
    return found.group(1).rstrip() + "\n"


VOID = {"img", "br", "hr", "input", "meta", "link"}
TAG = re.compile(r'<(/?)([a-zA-Z][a-zA-Z0-9]*)((?:\s+[^\s=>]+(?:="[^"]*")?)*)\s*>')


def rules_of_styles(markup):
    """The markup without style attributes, which the policy forbids, and the same styles as
    rules of the style sheet: each element is found by its id, or by its place under the nearest
    element that has one."""
    out, rules, stack = [], [], [("", "", [0])]
    last = 0
    for tag in TAG.finditer(markup):
        out.append(markup[last:tag.start()])
        last = tag.end()
        closing, name, attributes = tag.group(1), tag.group(2).lower(), tag.group(3)
        if closing:
            stack.pop()
            out.append(tag.group(0))
            continue
        parent = stack[-1]
        parent[2][0] += 1
        found = re.search(r'\sid="([^"]*)"', attributes)
        selector = "#" + found.group(1) if found else \
            parent[1] + ">:nth-child(%d)" % parent[2][0]
        style = re.search(r'\sstyle="([^"]*)"', attributes)
        if style:
            attributes = attributes.replace(style.group(0), "")
            declarations = style.group(1).replace("&quot;", '"')
            for spaced, tight in ((": ", ":"), ("; ", ";"), (", ", ",")):
                declarations = declarations.replace(spaced, tight)
            rules.append(selector + "{" + declarations + "}")
        out.append("<" + name + attributes + ">")
        if name not in VOID:
            stack.append((name, selector, [0]))
    out.append(markup[last:])
    return "".join(out), "\n".join(rules) + "\n"


def main():
    parser = argparse.ArgumentParser()
    for name in ("sources", "module", "layout", "pictures", "regular", "bold", "bold-italic",
                 "browser", "output"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--binding", nargs="+", required=True)
    args = parser.parse_args()
    sources = pathlib.Path(args.sources)
    form = json.loads(pathlib.Path(args.layout).read_text(encoding="utf-8"))
    layout = form["layout"]

    texts = [layout["caption"], PAGE_TEXT, " ".join(form["captions"])]
    texts += [c["caption"] for c in layout["controls"]]
    texts += [m["caption"] for m in layout["menus"]]
    characters = "".join(sorted(set("".join(texts)) | {" ", "\u00a0"}))

    pictures = {}
    for control in layout["controls"]:
        if control["kind"] == "PictureBox":
            gif = pathlib.Path(args.pictures) / (control["name"] + ".gif")
            pictures[control["name"]] = png_uri(gif)

    style = (sources / "page.css").read_text(encoding="utf-8")
    # The faces go to the first script, which hands their bytes to the document before the first
    # layout: it then has them, with no fallback face looked for and no wait.
    faces = [{"weight": weight, "style": slant, "data": b64(subset_font(path, characters))}
             for weight, slant, path in (("400", "normal", args.regular),
                                         ("700", "normal", args.bold),
                                         ("700", "italic", args.bold_italic))]
    first = "const FACES = " + json.dumps(faces) + ";\n"
    first += "const FORM = " + json.dumps({"width": layout["width"], "height": layout["height"],
                                          "menuBar": menu_bar_height(style)})
    first += ";\n" + (sources / "first.js").read_text(encoding="utf-8")
    first = script_safe(first)
    module = pathlib.Path(args.module).read_text(encoding="utf-8")
    binding_js = binding_script(args.binding)
    template = (sources / "page.html").read_text(encoding="utf-8")
    icon = "data:image/x-icon;base64," + b64((pathlib.Path(args.pictures) / "simulateur.ico").read_bytes())
    template = template.replace("@@TITLE@@", layout["caption"]).replace("@@ICON@@", icon)
    template = template.replace("@@NOSCRIPT_STYLE@@", NO_SCRIPT_STYLE)

    def assemble(markup, given):
        """The page with that markup, its binding holding the pictures that the markup lacks."""
        binding = "const PICTURES = " + json.dumps(given) + ";\n" + module + "\n" + binding_js
        binding = script_safe(binding)
        # Only the page's own scripts and style run, the binding once the first one inserts it;
        # the module may compile; the pictures come from the page itself and the faces from its
        # first script; nothing may be fetched or sent anywhere.
        policy = "; ".join([
            "default-src 'none'",
            "script-src " + sha256(first) + " " + sha256(binding) + " 'wasm-unsafe-eval'",
            "style-src " + sha256(style) + " " + sha256(NO_SCRIPT_STYLE),
            "img-src data:",
            "font-src 'none'",
            "connect-src 'none'",
            "media-src 'none'",
            "object-src 'none'",
            "frame-src 'none'",
            "worker-src 'none'",
            "manifest-src 'none'",
            "base-uri 'none'",
            "form-action 'none'",
        ])
        html = template.replace("@@POLICY@@", policy)
        if markup is not None:
            begin = html.index('<div id="ecran">')
            html = html[:begin] + markup + html[html.index('<script type="text/plain"'):]
        # The large parts go in last, so that no marker is looked for inside them.
        head, rest = html.split("@@STYLE@@")
        middle, rest = rest.split("@@BINDING@@")
        between, end = rest.split("@@FIRST@@")
        return head + style + middle + binding + between + first + end

    markup, rules = rules_of_styles(draw_markup(args.browser, assemble(None, pictures)))
    style += rules
    # The pictures that the load view paints are in the markup, and only there.
    painted = set(form["painted"].split(","))
    later = {name: uri for name, uri in pictures.items() if name not in painted}
    html = assemble(markup, later)

    out = pathlib.Path(args.output)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(html, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
