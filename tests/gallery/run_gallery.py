#!/usr/bin/env python3
"""The skin gallery on the demo's skins and on a skin from outside them.

    run_gallery.py BUILD_DIR SOURCE_DIR

Checks that every window is there in every skin and language, that the index shows
each picture, and that every skin.ini key the library looked up while rendering is
in the skin author's reference (docs/skin-reference.md).
"""
import os
import random
import re
import shutil
import subprocess
import sys

WINDOWS = ["main-page1", "menu", "list", "controls", "chooser", "about", "about-plain", "simple-dialog", "more-controls"]


def gallery(build, source, out, *skins, accept=(0,)):
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    command = [os.path.join(source, "tools", "wine-exec"), os.path.join(build, "bin", "OrvaleDemo.exe"),
               "/gallery", "Z:" + out] + ["Z:" + s for s in skins]
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=150)
    output = run.stdout.decode("utf-8", "replace")
    if run.returncode not in accept:
        sys.exit("gallery exited with %d:\n%s" % (run.returncode, output))
    return output


def languages(source):
    return sorted(os.path.splitext(f)[0] for f in os.listdir(os.path.join(source, "demo", "lang"))
                  if f.endswith(".lang"))


def check_pictures(out, skins, langs):
    index = open(os.path.join(out, "index.html"), encoding="utf-8").read()
    faults = []
    for skin in skins:
        for lang in langs:
            for window in WINDOWS:
                name = "%s-%s-%s.png" % (window, skin, lang)
                path = os.path.join(out, name)
                if not os.path.exists(path):
                    faults.append("missing " + name)
                elif open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
                    faults.append("not a PNG: " + name)
                elif 'src="%s"' % name not in index:
                    faults.append("not in index.html: " + name)
    return faults


def reference_keys(source):
    """(section, key) pairs of the reference's key tables, upper-cased; "*" is any dialog's section."""
    keys = set()
    text = open(os.path.join(source, "docs", "skin-reference.md"), encoding="utf-8").read()
    for line in text.splitlines():
        cells = [c.strip().replace("`", "") for c in line.strip().strip("|").split("|")]
        if len(cells) != 5 or cells[2].lower() not in ("integer", "colour", "text", "font", "bitmap"):
            continue
        for section in re.split(r"[,\s]+", cells[0]):
            if section:
                keys.add((section.upper(), cells[1].upper()))
    return keys


def check_keys(out, source):
    known = reference_keys(source)
    faults = []
    for line in open(os.path.join(out, "skin-keys.txt"), encoding="utf-8").read().splitlines():
        section, key = line.split("\t")[:2]
        if (section.upper(), key.upper()) not in known and ("*", key.upper()) not in known:
            faults.append("the library reads [%s] %s, which docs/skin-reference.md does not list" % (section, key))
    return faults


# Lookups in the skin with a literal key name: "skin.GetInt(L"Key"", "info->GetString(L"Key"".
SOURCE_LOOKUP = re.compile(r'(?:skin|info|m_skinInfo|GetSkinInfo\(\))(?:\.|->)Get(?:Int|String)\(L"(\w+)"')


def check_source_keys(source):
    """Every key the library's sources look up by name is in the reference, rendered or not."""
    listed = {key for _, key in reference_keys(source)}
    faults = []
    folder = os.path.join(source, "source")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".cpp"):
            for key in SOURCE_LOOKUP.findall(open(os.path.join(folder, name), encoding="utf-8").read()):
                if key.upper() not in listed:
                    faults.append("source/%s reads %s, which docs/skin-reference.md does not list" % (name, key))
    return faults


def broken_skin(source, folder):
    """The demo's Ocean skin with its skin.ini and pictures damaged the same way on every run."""
    shutil.copytree(os.path.join(source, "demo", "Skin", "Ocean"), folder)
    rng = random.Random(14)
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        data = bytearray(open(path, "rb").read())
        if name == "skin.ini":
            for _ in range(40):
                data[rng.randrange(len(data))] = rng.choice(b"=[]\x00\xff;#0x-9")
            data += b"\r\n[Main]\r\nName=Broken\r\nBgHSplitter=99999999999\r\nBackground=..\\..\\x.bmp\r\n"
        else:
            data = data[:rng.randrange(len(data))]
        open(path, "wb").write(bytes(data))


def main():
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    langs = languages(source)
    demo_skins = sorted(d for d in os.listdir(os.path.join(source, "demo", "Skin"))
                        if os.path.isdir(os.path.join(source, "demo", "Skin", d)))
    out = os.path.join(build, "gallery-test", "demo")
    gallery(build, source, out)
    faults = check_pictures(out, demo_skins, langs) + check_keys(out, source)
    if not os.path.getsize(os.path.join(out, "skin-keys.txt")):
        faults.append("no skin.ini lookups were recorded")

    # A skin that is not among the demo's: only it is rendered.
    outside = os.path.join(build, "gallery-test", "outside", "Lagoon")
    shutil.rmtree(os.path.dirname(outside), ignore_errors=True)
    shutil.copytree(os.path.join(source, "demo", "Skin", "Ocean"), outside)
    ini = os.path.join(outside, "skin.ini")
    text = open(ini, encoding="latin-1").read()
    open(ini, "w", encoding="latin-1").write(re.sub(r"(?m)^Name=.*$", "Name=Lagoon", text))
    out2 = os.path.join(build, "gallery-test", "lagoon")
    gallery(build, source, out2, outside)
    faults += check_pictures(out2, ["Lagoon"], langs)
    if any(f.startswith("main-page1-Ocean") for f in os.listdir(out2)):
        faults.append("a skin that was not asked for was rendered")
    faults += check_source_keys(source)

    # A broken skin: every window is still rendered (or reported), never a crash.
    broken = os.path.join(build, "gallery-test", "outside", "Broken")
    broken_skin(source, broken)
    out3 = os.path.join(build, "gallery-test", "broken")
    gallery(build, source, out3, broken, accept=(0, 1))
    if not os.path.exists(os.path.join(out3, "index.html")):
        faults.append("no index for the broken skin")
    if faults:
        sys.exit("\n".join(faults))
    print("gallery: %d skins x %d languages x %d windows, and an outside skin" %
          (len(demo_skins), len(langs), len(WINDOWS)))


if __name__ == "__main__":
    main()
