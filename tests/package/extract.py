"""Writes the files that a guide's fenced blocks name (```lang file=NAME) into a folder:
    extract.py GUIDE.md FOLDER
so that what the guide shows is what the test builds. Exits 1 when it names none."""
import pathlib
import re
import sys

guide, folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
blocks = re.findall(r"^```\S* file=(\S+)\n(.*?)^```$", guide.read_text(encoding="utf-8"), re.M | re.S)
folder.mkdir(parents=True, exist_ok=True)
for name, text in blocks:
    (folder / name).write_text(text, encoding="utf-8")
sys.exit(0 if blocks else 1)
