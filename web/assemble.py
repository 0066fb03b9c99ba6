# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
"""Assembles the one self-contained page: the module, the generated pictures and the three faces
(subset to the characters the form uses) inlined, under a policy that allows no connection."""
import argparse
import base64
import hashlib
import io
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The page's own words, beside those of the stored form.
PAGE_TEXT = "Le simulateur est terminé. Relancer le simulateur Entrée vide Menus : "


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
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def script_safe(text):
    # Nothing in an inline script may close its element early.
    return text.replace("</", "<\\/")


def sha256(text):
    return "'sha256-" + b64(hashlib.sha256(text.encode("utf-8")).digest()) + "'"


def main():
    parser = argparse.ArgumentParser()
    for name in ("sources", "module", "layout", "pictures", "regular", "bold", "bold-italic",
                 "output"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    sources = pathlib.Path(args.sources)
    form = json.loads(pathlib.Path(args.layout).read_text(encoding="utf-8"))
    layout = form["layout"]

    texts = [layout["caption"], PAGE_TEXT, " ".join(form["label3"])]
    texts += [c["caption"] for c in layout["controls"]]
    texts += [m["caption"] for m in layout["menus"]]
    characters = "".join(sorted(set("".join(texts)) | {" ", "\u00a0"}))

    # The pictures drawn at load come with the page's script; the others after it, at the end of
    # the page, so that the first frame need not wait for them to be read.
    first = set(form["painted"].split(","))
    pictures, later = {}, {}
    for control in layout["controls"]:
        if control["kind"] != "PictureBox":
            continue
        gif = pathlib.Path(args.pictures) / (control["name"] + ".gif")
        uri = "data:image/gif;base64," + b64(gif.read_bytes())
        (pictures if control["name"] in first else later)[control["name"]] = uri

    style = (sources / "page.css").read_text(encoding="utf-8")
    # The faces go to the script, which hands their bytes to the document before it builds the
    # form: the first layout then has them, with no fallback face looked for and no wait.
    faces = [{"weight": weight, "style": slant, "data": b64(subset_font(path, characters))}
             for weight, slant, path in (("400", "normal", args.regular),
                                         ("700", "normal", args.bold),
                                         ("700", "italic", args.bold_italic))]

    module = script_safe(pathlib.Path(args.module).read_text(encoding="utf-8"))
    page = "const PICTURES = " + json.dumps(pictures) + ";\n"
    page += "const FACES = " + json.dumps(faces) + ";\n"
    page += (sources / "page.js").read_text(encoding="utf-8")
    page = script_safe(page)
    later_script = script_safe("Object.assign(PICTURES, " + json.dumps(later) + ");")

    # Only the page's own script and style run; the module may compile; the pictures come from
    # the page itself and the faces from its script; nothing may be fetched or sent anywhere.
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + sha256(module) + " " + sha256(page) + " " + sha256(later_script) +
        " 'wasm-unsafe-eval'",
        "style-src " + sha256(style),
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

    html = (sources / "page.html").read_text(encoding="utf-8")
    icon = "data:image/x-icon;base64," + b64((pathlib.Path(args.pictures) / "simulateur.ico").read_bytes())
    html = html.replace("@@TITLE@@", layout["caption"]).replace("@@POLICY@@", policy)
    html = html.replace("@@ICON@@", icon)
    # The large parts go in last, so that no marker is looked for inside them.
    head, rest = html.split("@@STYLE@@")
    rest_head, rest_tail = rest.split("@@MODULE@@")
    mid, tail = rest_tail.split("@@PAGE@@")
    middle, end = tail.split("@@PICTURES@@")
    html = head + style + rest_head + module + mid + page + middle + later_script + end

    out = pathlib.Path(args.output)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(html, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
