#!/usr/bin/env python3
"""Writes NAME@2x.xpm and NAME@3x.xpm next to NAME.xpm: the same picture
enlarged pixel by pixel, so that it stays crisp on scaled screens.
Run it again after changing a picture: scale_xpm.py NAME.xpm ..."""
import re
import sys
from pathlib import Path


def scaled(text: str, factor: int, name: str) -> str:
    strings = re.findall(r'"([^"]*)"', text)
    width, height, colours, chars = (int(v) for v in strings[0].split()[:4])
    palette = strings[1:1 + colours]
    rows = strings[1 + colours:1 + colours + height]
    out = [f"{width * factor} {height * factor} {colours} {chars}"] + palette
    for row in rows:
        pixels = [row[i:i + chars] for i in range(0, len(row), chars)]
        out += ["".join(p * factor for p in pixels)] * factor
    body = ",\n".join(f'"{s}"' for s in out)
    return f"/* XPM */\nstatic const char* const {name}[] = {{\n{body}}};\n"


def main() -> None:
    for source in map(Path, sys.argv[1:]):
        text = source.read_text()
        for factor in (2, 3):
            target = source.with_name(f"{source.stem}@{factor}x.xpm")
            name = f"{source.stem}_{factor}x_xpm"
            target.write_text(scaled(text, factor, name))


if __name__ == "__main__":
    main()
