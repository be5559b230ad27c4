"""Turns a resource script as Visual Studio saves it into one the mingw resource
compiler reads, with the scripts it includes:
    OrvaleRcConvert.py SOURCE.rc OUTPUT.rc DEPFILE
- UTF-16 (with its byte-order mark), UTF-8 or 8-bit scripts (the code page their
  "#pragma code_page" names, else 1252) become UTF-8 under "#pragma code_page(65001)",
  so texts outside ASCII keep their characters;
- quoted #include paths and the file names of file resources (ICON, BITMAP, the
  manifest, ...) with backslashes ("res\\app.ico", "res\app.ico") become absolute
  forward-slash paths when the file is found beside the script that names it;
  included scripts found there are converted too, into OUTPUT's folder;
- DLGINIT blocks become resources of type 240, the number the dialog code looks up;
- DESIGNINFO blocks (the resource editor's layout guides) are dropped.
TEXTINCLUDE blocks and "#ifdef APSTUDIO_INVOKED" sections need no change: the
preprocessor leaves out the editor's sections, and a TEXTINCLUDE outside them is
an ordinary user-defined resource. DEPFILE lists every script read, for rebuilds."""
import pathlib
import re
import sys

# Statements of a dialog's header that take a quoted text, not a file.
HEADER_STATEMENTS = {"CAPTION", "CLASS", "FONT", "MENU", "STYLE", "EXSTYLE", "LANGUAGE", "VERSION",
                     "CHARACTERISTICS"}
PRAGMA_CODE_PAGE = re.compile(r"^\s*#\s*pragma\s+code_page\s*\(\s*(\w+)\s*\)", re.I)
INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]*)"(.*)$')
# id TYPE [memory options] "file": outside blocks, a quoted name after a type is a file.
FILE_RESOURCE = re.compile(r'^(\s*(\w+)\s+\w+(?:\s+[A-Z]+)*\s+)"((?:[^"\\]|\\.)*)"\s*$')
# The header of a block resource: id TYPE [memory options], nothing else on the line.
BLOCK_HEADER = re.compile(r"^(\s*\w+\s+)(\w+)((?:\s+(?:DISCARDABLE|MOVEABLE|FIXED|PURE|IMPURE|PRELOAD|LOADONCALL))*)\s*$",
                          re.I)
STATEMENT_HEADER = re.compile(r"^\s*(?:\w+\s+)?(DIALOG|DIALOGEX|MENU|MENUEX|ACCELERATORS|VERSIONINFO|STRINGTABLE|TOOLBAR)\b",
                              re.I)
# Block resources whose contents are statements; the other blocks hold lists of data
# items, which Visual Studio's compiler reads without commas at line ends.
STRUCTURED_TYPES = {"DIALOG", "DIALOGEX", "MENU", "MENUEX", "ACCELERATORS", "VERSIONINFO", "STRINGTABLE",
                    "TOOLBAR", "DESIGNINFO"}


def decode(data: bytes, code_page: str) -> str:
    """The text of a script: by its byte-order mark, else UTF-8 when it is valid
    UTF-8, else 8-bit in the first code page the script names, else code_page
    (the one in force where it is included)."""
    if data.startswith(b"\xff\xfe"):
        return data[2:].decode("utf-16-le")
    if data.startswith(b"\xfe\xff"):
        return data[2:].decode("utf-16-be")
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        pass
    match = re.search(PRAGMA_CODE_PAGE.pattern, data.decode("latin-1"), re.I | re.M)
    if match and match.group(1).isdigit():
        code_page = match.group(1)
    return data.decode("cp" + code_page, errors="replace")


def local_path(name: str, folders, unescape: bool):
    """The file a script names, looked up in the script's folder and then in the
    folder of the main script, as the resource compiler of Visual Studio does
    (None if absent), and the name with forward slashes."""
    if unescape:
        name = name.replace("\\\\", "\\")
    name = name.replace("\\", "/")
    for folder in folders:
        candidate = folder / name
        if candidate.is_file():
            return candidate.resolve(), name
    return None, name


def separate_items(lines):
    """The lines of a data block with a comma after each item line but the last."""
    items = [i for i, line in enumerate(lines) if line.strip() and not line.strip().startswith(("#", "//"))]
    for i in items[:-1]:
        if not lines[i].rstrip().endswith(","):
            lines[i] = lines[i].rstrip() + ","
    return lines


class Converter:
    def __init__(self, out_folder: pathlib.Path):
        self.out_folder = out_folder
        self.root = None  # the main script's folder
        self.code_page = "1252"  # the last one a script named
        self.read = []
        self.converted = {}

    def convert(self, source: pathlib.Path, target: pathlib.Path):
        self.root = self.root or source.parent
        self.read.append(source)
        self.converted[source] = target
        lines = decode(source.read_bytes(), self.code_page).splitlines()
        out = ["#pragma code_page(65001)"]
        depth = 0
        skipping = False  # inside a DESIGNINFO block
        data = None  # the lines of a data block, whose items need commas between them
        statement = False  # between the header of a dialog, menu, version... and its block
        for line in lines:
            word = line.strip().upper()
            opens, closes = word in ("BEGIN", "{"), word in ("END", "}")
            depth += opens - closes
            if skipping:
                skipping = depth > 0 or not closes
                continue
            statement = depth == 0 and not closes and (statement or bool(STATEMENT_HEADER.match(line)))
            header = BLOCK_HEADER.match(line) if depth == 0 and not closes and not statement else None
            kind = header.group(2).upper() if header else None
            if kind == "DESIGNINFO":
                skipping = True
                continue
            if kind == "DLGINIT":
                line = line[:header.start(2)] + "240" + line[header.end(2):]
            if data is not None and depth >= 1 and not (opens and depth == 1):
                data.append(line)
                continue
            if data is not None and (opens or closes or not line.strip() or line.strip().startswith("//")):
                out.extend(separate_items(data) + [line])
                data = None if closes else data
                continue
            data = None  # the header had no block after all
            out.append(self.rewrite(line, source.parent, depth))
            if kind and kind not in STRUCTURED_TYPES:
                data = []
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text("\n".join(out) + "\n", encoding="utf-8")

    def rewrite(self, line: str, folder: pathlib.Path, depth: int) -> str:
        code_page = PRAGMA_CODE_PAGE.match(line)
        if code_page:
            if code_page.group(1).isdigit():
                self.code_page = code_page.group(1)
            return "#pragma code_page(65001)"
        include = INCLUDE.match(line)
        if include:
            found, name = local_path(include.group(2), (folder, self.root), unescape=False)
            if found:
                name = self.included(found).as_posix()
            return '%s"%s"%s' % (include.group(1), name, include.group(3))
        resource = FILE_RESOURCE.match(line) if depth == 0 else None
        if resource and resource.group(2).upper() not in HEADER_STATEMENTS:
            found, name = local_path(resource.group(3), (folder, self.root), unescape=True)
            return '%s"%s"' % (resource.group(1), found.as_posix() if found else name)
        return line

    def included(self, source: pathlib.Path) -> pathlib.Path:
        if source in self.converted:
            return self.converted[source]
        target = self.out_folder / ("%d_%s" % (len(self.converted), source.name))
        self.convert(source, target)
        return target


def main():
    source, target, depfile = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
    converter = Converter(target.parent)
    converter.convert(source, target)
    deps = " ".join(str(path).replace(" ", "\\ ") for path in converter.read)
    depfile.write_text("%s: %s\n" % (str(target).replace(" ", "\\ "), deps), encoding="utf-8")


if __name__ == "__main__":
    main()
