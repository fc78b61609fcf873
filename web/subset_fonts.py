#!/usr/bin/python3
"""Cuts the IPAex fonts down to the characters the game can show: every character of the given source and
text files, and all of printable ASCII (numbers, names typed into logs). Writes <family>.ttf into the folder."""
import pathlib
import sys

from fontTools import subset

FONTS = {
    "IPAexGothic": "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "IPAexMincho": "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf",
}


def characters(paths):
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    # The ellipsis, the ideographic space and the brackets the texts are laid out with.
    wanted.update("…　「」『』（）、。・ー")
    for path in paths:
        wanted.update(pathlib.Path(path).read_text(encoding="utf-8"))
    return "".join(sorted(c for c in wanted if c.isprintable() or c == "\u3000"))


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = characters(sys.argv[2:])
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for family, source in FONTS.items():
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / f"{family}.ttf"), options)
    print(f"{len(text)} characters kept")


if __name__ == "__main__":
    main()
