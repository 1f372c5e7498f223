#!/usr/bin/env python3
"""Cuts the UI font down to the glyphs the game can show.

Every character of the game's sources and asset files is kept (texts live
in both), with printable ASCII always in, so a new text needs no list kept
by hand; --extra names files of texts the game shows that live elsewhere
(the tutorial's guide texts). Runs pyftsubset from Debian's fonttools.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt"}


def characters(roots, extra_files):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for extra in extra_files:
        try:
            chars |= set(pathlib.Path(extra).read_text(encoding="utf-8"))
        except (OSError, UnicodeDecodeError) as e:
            sys.exit(f"font-subset: cannot read {extra}: {e}")
    for root in roots:
        root = pathlib.Path(root)
        if not root.is_dir():
            sys.exit(f"font-subset: {root} is not a folder")
        for path in sorted(root.rglob("*")):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                try:
                    chars |= set(path.read_text(encoding="utf-8"))
                except UnicodeDecodeError as e:
                    sys.exit(f"font-subset: {path} is not UTF-8 ({e})")
    # Line breaks and tabs are laid out, never drawn.
    return "".join(sorted(c for c in chars if c.isprintable()))


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--font", required=True, help="source font (.ttf or .ttc)")
    p.add_argument("--font-number", type=int, default=0, help="face inside a .ttc")
    p.add_argument("--output", required=True, help="subset .ttf to write")
    p.add_argument("--extra", action="append", default=[], help="a file of further texts")
    p.add_argument("roots", nargs="+", help="folders whose texts the font must cover")
    args = p.parse_args()
    if not pathlib.Path(args.font).is_file():
        sys.exit(f"font-subset: no font at {args.font} (install fonts-wqy-microhei)")
    text = characters(args.roots, args.extra)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
        text_file = f.name
    try:
        subprocess.run(
            ["pyftsubset", args.font, f"--font-number={args.font_number}",
             f"--text-file={text_file}", f"--output-file={args.output}",
             "--no-hinting", "--desubroutinize", "--layout-features=kern",
             "--name-IDs=*", "--notdef-outline"],
            check=True)
    except FileNotFoundError:
        sys.exit("font-subset: pyftsubset not found (install fonttools)")
    except subprocess.CalledProcessError as e:
        sys.exit(f"font-subset: pyftsubset failed ({e.returncode})")
    finally:
        pathlib.Path(text_file).unlink()
    print(f"font-subset: {len(text)} characters -> {args.output}")


if __name__ == "__main__":
    main()
