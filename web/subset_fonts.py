#!/usr/bin/env python3
"""The web build's fonts cut down to the characters the game can show: every character of its
sources and content files (its texts are literals there, some written as \\u escapes; the numbers it prints are ASCII), and all
of printable ASCII. A download of a phone's page is worth the few hundred kilobytes.

    subset_fonts.py OUT_FOLDER FONT... -- TEXT_FOLDER...
"""
import pathlib
import re
import sys

from fontTools import subset

args = sys.argv[1:]
split = args.index("--")
out, fonts, folders = pathlib.Path(args[0]), args[1:split], args[split + 1:]
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder in folders:
    for path in pathlib.Path(folder).rglob("*"):
        if path.suffix in (".cpp", ".h", ".json") and path.is_file():
            text = path.read_text(encoding="utf-8", errors="ignore")
            chars.update(text)
            # Characters written as escapes: \u25B6, \U0001F68C.
            chars.update(chr(int(h, 16)) for groups in re.findall(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})", text)
                         for h in groups if h)
chars = {c for c in chars if c.isprintable() and c != "\ufffd"}
out.mkdir(parents=True, exist_ok=True)
for font in fonts:
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False  # the game rasterises without hints
    options.name_IDs = ["*"]
    options.notdef_outline = True
    face = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(face)
    subset.save_font(face, str(out / pathlib.Path(font).name), options)
