#!/usr/bin/python3
"""Tables saved by "Desar taula..." open in LibreOffice with every cell they were given (the
lab's tables without the blanks that line up the table box, and cells with blanks of their
own): the .ods on its sheet "Hoja1", the CSV read as a Catalan spreadsheet reads it (";" and
decimal comma), numbers as numbers and every other field as its text.

Usage: check_saved_tables.py SAVE_TABLE_SAMPLES_PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import uno
from com.sun.star.table.CellContentType import EMPTY, TEXT, VALUE

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
import office  # noqa: E402

CATALAN = 1027
SAMPLES = None


def number(field):
    """A field is a number when, without its surrounding blanks, it reads whole as one."""
    text = field.strip(" ")
    if not text or not any(c.isdigit() for c in text):
        return None
    if any(c not in "0123456789+-.eE" for c in text):
        return None
    try:
        return float(text)
    except ValueError:
        return None


def expected_cells(text):
    rows = [line.split("\t") for line in text.split("\r\n")[:-1]]
    width = max(len(r) for r in rows)
    return [r + [""] * (width - len(r)) for r in rows]


class SavedTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="orvanel-saved-")
        subprocess.run([SAMPLES, cls.folder], check=True)
        cls.names = sorted(f[:-4] for f in os.listdir(cls.folder) if f.endswith(".txt"))
        cls.office = office.Office().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.office.__exit__(None, None, None)
        shutil.rmtree(cls.folder, ignore_errors=True)

    def table_text(self, name):
        with open(os.path.join(self.folder, name + ".txt"), encoding="utf-8", newline="") as f:
            return f.read()

    def check_sheet(self, sheet, text):
        cells = expected_cells(text)
        for r, row in enumerate(cells):
            for c, field in enumerate(row):
                cell = sheet.getCellByPosition(c, r)
                where = f"row {r + 1} column {c + 1} {field!r}"
                value = number(field)
                if value is not None:
                    self.assertEqual(cell.getType(), VALUE, where)
                    self.assertAlmostEqual(cell.getValue(), value, places=6, msg=where)
                elif field == "":
                    self.assertEqual(cell.getType(), EMPTY, where)
                else:
                    self.assertEqual(cell.getType(), TEXT, where)
                    # A CSV import trims nothing but the quoting; blanks stay in both files.
                    self.assertEqual(cell.getString(), field, where)
        # Nothing beyond the table.
        used = sheet.createCursor()
        used.gotoEndOfUsedArea(False)
        self.assertEqual(used.getRangeAddress().EndRow, len(cells) - 1)
        self.assertLessEqual(used.getRangeAddress().EndColumn, len(cells[0]) - 1)

    def test_ods_opens_with_every_cell_on_hoja1(self):
        for name in self.names:
            with self.subTest(name):
                text = self.table_text(name)
                doc = self.office.load(os.path.join(self.folder, name + ".ods"))
                try:
                    self.assertEqual(doc.Sheets.ElementNames, ("Hoja1",))
                    self.check_sheet(doc.Sheets.getByName("Hoja1"), text)
                finally:
                    doc.close(True)

    def test_csv_reads_as_a_catalan_spreadsheet_reads_it(self):
        for name in self.names:
            with self.subTest(name):
                text = self.table_text(name)
                url = uno.systemPathToFileUrl(os.path.join(self.folder, name + ".csv"))
                # ";" (59), '"' (34), UTF-8 (76), from line 1, standard columns, Catalan.
                doc = self.office.desktop.loadComponentFromURL(url, "_blank", 0, (
                    office.prop("Hidden", True),
                    office.prop("FilterName", "Text - txt - csv (StarCalc)"),
                    office.prop("FilterOptions", f"59,34,76,1,,{CATALAN}")))
                self.assertIsNotNone(doc)
                try:
                    self.check_sheet(doc.Sheets.getByIndex(0), text)
                finally:
                    doc.close(True)


if __name__ == "__main__":
    SAMPLES = sys.argv.pop(1)
    unittest.main()
