"""The resource-script conversion of orvale_add_resources on the forms the host
programs do not show, each converted and then compiled by the resource compiler:
    rc_convert_test.py CONVERTER WINDRES AFX_INCLUDE_FOLDER"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CONVERTER, WINDRES, AFX_INCLUDE = sys.argv[1:4]


class ConvertedScript(unittest.TestCase):
    def compile(self, files):
        """Writes files (name: bytes) into a scratch folder, converts app.rc and
        returns what the resource compiler read from the result, as a script."""
        folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        for name, data in files.items():
            (folder / name).parent.mkdir(parents=True, exist_ok=True)
            (folder / name).write_bytes(data)
        out = folder / "out" / "app.rc"
        subprocess.run([sys.executable, CONVERTER, folder / "app.rc", out, folder / "out" / "app.d"], check=True)
        result = subprocess.run([WINDRES, "-I", AFX_INCLUDE, "-O", "rc", out], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout, (folder / "out" / "app.d").read_text()

    def test_editor_blocks_outside_the_editor_section(self):
        script = ('#include "afxres.h"\r\n'
                  'GUIDELINES DESIGNINFO\r\nBEGIN\r\n    100, DIALOG\r\n    BEGIN\r\n        LEFTMARGIN, 7\r\n'
                  '    END\r\nEND\r\n'
                  '1 TEXTINCLUDE\r\nBEGIN\r\n    "#include ""afxres.h""\\r\\n"\r\n    "\\0"\r\nEND\r\n'
                  '100 DLGINIT\r\nBEGIN\r\n    1001, 0x403, 3, 0\r\n0x6e4f, "\\000"\r\n    0\r\nEND\r\n')
        text, _ = self.compile({"app.rc": b"\xff\xfe" + script.encode("utf-16-le")})
        self.assertNotIn("DESIGNINFO", text)
        self.assertIn('"TEXTINCLUDE"', text)
        self.assertIn("RT_DLGINIT", text)

    def test_eight_bit_and_utf8_scripts_keep_their_characters(self):
        rc2 = '#pragma code_page(1252)\r\nSTRINGTABLE\r\nBEGIN\r\n    2 "Zähler"\r\nEND\r\n'.encode("cp1252")
        script = '\ufeffSTRINGTABLE\r\nBEGIN\r\n    1 "Größe"\r\nEND\r\n#include "res\\extra.rc2"\r\n'
        text, deps = self.compile({"app.rc": script.encode("utf-8"), "res/extra.rc2": rc2})
        self.assertIn(r'L"Gr\366\337e"', text)
        self.assertIn(r'L"Z\344hler"', text)
        self.assertIn("extra.rc2", deps)

    def test_file_names_with_backslashes_are_found_and_dialog_texts_are_left_alone(self):
        manifest = b'<?xml version="1.0"?><assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0"/>'
        script = ('#include "afxres.h"\r\n'
                  'CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST "res\\\\app.manifest"\r\n'
                  '2 RCDATA "res\\data.bin"\r\n'
                  '100 DIALOGEX 0, 0, 100, 50\r\nCAPTION "A\\\\B"\r\nFONT 8, "MS Shell Dlg"\r\nBEGIN\r\n'
                  '    LTEXT "C:\\\\Temp",-1,5,5,80,8\r\nEND\r\n')
        text, _ = self.compile({"app.rc": script.encode("utf-8"), "res/app.manifest": manifest,
                                "res/data.bin": b"\x01\x02"})
        self.assertIn("RT_MANIFEST */ MOVEABLE PURE DISCARDABLE\nBEGIN\n  0x6d783f3cL", text)  # "<?xm"
        self.assertIn(r'L"\x0201"', text)
        self.assertIn(r'CAPTION "A\\B"', text)
        self.assertIn(r'"C:\\Temp"', text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
