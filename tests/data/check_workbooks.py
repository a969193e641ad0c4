#!/usr/bin/python3
"""Each chart workbook has the sheet "Hoja1" whose charts read the table that the lab pastes
at A1: the shipped data area is empty, the charts' ranges start at the table's first data row,
and after a paste made the lab's way (one cell per TAB field, numbers as numbers) the charts
hold exactly the pasted rows, while the helper formulas beside the table survive and compute.
The helper formulas' #N/A of rows without data is painted in the cell's background colour.

Usage: check_workbooks.py DATA_FOLDER
"""
import math
import sys
import unittest

import office

ROWS = 400  # a table of all particles has 400 data rows; every chart must reach that far


def table(lines):
    """The lab's TAB / CR LF text as the cell array a paste makes: numbers become numbers."""
    rows = []
    for line in lines.split("\r\n")[:-1]:
        row = []
        for field in line.split("\t"):
            try:
                row.append(float(field))
            except ValueError:
                row.append(field)
        rows.append(row)
    width = max(len(r) for r in rows)
    return tuple(tuple(r + [""] * (width - len(r))) for r in rows)


POSITIONS = "   X\t   Y\t   Z\t\r\n 512\t 804\t 612\r\n 64\t 6936\t 3000\r\n"
VELOCITIES = "   Vx\t   Vy\t   Vz\r\n 300\t-400\t 1200\r\n-2000\t 0\t 0\r\n"
PV = ("Taula de Pressió-Volum a Temperatura constant\r\n"
      "Diàmetre:  1   Partícules:  125\r\nTemp(K):  24\r\n  P(Pa)   \tV(cm3)\r\n"
      " 1726\t 3244\t\r\n 3905\t 1464\t\r\n 602073\t 11\t\r\n")
PT = ("Dades Pressió-Temperatura a Volum constant\r\n"
      "Diàmetre:  1   Partícules:  125\r\nVolum (cm3):  3244\r\n  P (Pa)  \tT(K)\r\n"
      "0\t0\r\n 1699\t 24\r\n 42467\t 588\r\n")

# file, pasted text, first data row (1-based), and per chart the (x, y) values expected from it
CASES = [
    ("Dadespos.xls", POSITIONS, 2,
     [[((1, 2), (512, 64)), ((1, 2), (804, 6936)), ((1, 2), (612, 3000))]]),
    ("Dadesvel.xls", VELOCITIES, 2, [[((1, 2), (1300, 2000))]]),
    ("DadesPV.xls", PV, 5,
     [[((3244, 1464, 11), (1726, 3905, 602073))],
      [((1 / 3244, 1 / 1464, 1 / 11), (1726, 3905, 602073))]]),
    ("DadesPT.xls", PT, 5, [[((0, 24, 588), (0, 1699, 42467))]]),
]


def series_of(chart):
    """[(x sequence, y sequence)] of every series of an embedded chart, in order."""
    out = []
    for system in chart.EmbeddedObject.FirstDiagram.CoordinateSystems:
        for kind in system.ChartTypes:
            assert kind.ChartType == "com.sun.star.chart2.ScatterChartType", kind.ChartType
            for s in kind.DataSeries:
                roles = {seq.Values.Role: seq.Values for seq in s.DataSequences}
                out.append((roles["values-x"], roles["values-y"]))
    return out


def first_row(sequence):
    """1-based first row of a range such as "$Hoja1.$A$5:$A$504", and its number of rows."""
    text = sequence.SourceRangeRepresentation
    sheet, cells = text.split(".", 1)
    start, end = cells.split(":")
    row = lambda cell: int(cell.rsplit("$", 1)[1])
    return sheet.strip("$"), row(start), row(end) - row(start) + 1


def points(x, y):
    """The (x, y) pairs a scatter chart draws: pairs where both values are numbers."""
    pairs = zip(x.NumericalData, y.NumericalData)
    return [(a, b) for a, b in pairs if not (math.isnan(a) or math.isnan(b))]


class Workbooks(office.OfficeTestCase):

    def test_each_workbook(self):
        for name, text, first, expected in CASES:
            with self.subTest(workbook=name):
                doc = self.office.load(self.office.copy(name))
                try:
                    self.check(doc, text, first, expected)
                finally:
                    doc.close(True)

    def check(self, doc, text, first, expected):
        self.assertIn("Hoja1", doc.Sheets.ElementNames)
        sheet = doc.Sheets.getByName("Hoja1")
        cells = table(text)
        width = len(cells[0])
        pasted = sheet.getCellRangeByPosition(0, 0, 3, ROWS + 5)
        self.assertTrue(all(v == "" for row in pasted.FormulaArray for v in row),
                        "the shipped data area A..D is not empty")
        charts = [sheet.Charts.getByIndex(i) for i in range(sheet.Charts.Count)]
        self.assertEqual(len(charts), len(expected))
        before = [series_of(c) for c in charts]
        for chart in before:
            for x, y in chart:
                for seq in (x, y):
                    sheet_name, start, count = first_row(seq)
                    self.assertEqual((sheet_name, start), ("Hoja1", first),
                                     seq.SourceRangeRepresentation)
                    self.assertGreaterEqual(count, ROWS)
                self.assertEqual(points(x, y), [], "an empty sheet draws points")

        helpers = self.helper_columns(sheet, first)
        self.assertTrue(helpers, "no helper formulas from column E")
        last = first + ROWS - 1
        for c in helpers:
            self.assertErrorHidden(doc, sheet.getCellByPosition(c, last - 1))

        # the lab writes the table's cells from A1, no wider than the table
        sheet.getCellRangeByPosition(0, 0, width - 1, len(cells) - 1).DataArray = cells
        for chart, want in zip(charts, expected):
            got = series_of(chart)
            self.assertEqual(len(got), len(want))
            for (x, y), (want_x, want_y) in zip(got, want):
                drawn = points(x, y)
                self.assertEqual(len(drawn), len(want_x), drawn)
                for (a, b), wa, wb in zip(drawn, want_x, want_y):
                    self.assertAlmostEqual(a, wa, places=9)
                    self.assertAlmostEqual(b, wb, places=6)
        for c in helpers:  # a computed value keeps its own, visible, colour
            cell = sheet.getCellByPosition(c, len(cells) - 1)
            self.assertEqual(cell.getError(), 0, cell.AbsoluteName)
            self.assertNotEqual(cell.CharColor, cell.CellBackColor, cell.AbsoluteName)

    @staticmethod
    def helper_columns(sheet, first):
        """0-based columns from E that hold a formula in the first data row."""
        cols = []
        while sheet.getCellByPosition(4 + len(cols), first - 1).Formula.startswith("="):
            cols.append(4 + len(cols))
        return cols

    def assertErrorHidden(self, doc, cell):
        """An error cell carries a condition on the error that paints it in its background."""
        self.assertNotEqual(cell.getError(), 0, cell.AbsoluteName)
        styles = doc.StyleFamilies.getByName("CellStyles")
        conditions = cell.ConditionalFormat
        hiding = [e for e in (conditions.getByIndex(i) for i in range(conditions.Count))
                  if ("ISERROR(" in e.Formula1 or "ISNA(" in e.Formula1)
                  and styles.getByName(e.StyleName).CharColor == cell.CellBackColor]
        self.assertTrue(hiding, f"{cell.AbsoluteName} shows its error")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        office.DATA = sys.argv.pop(1)
    unittest.main(verbosity=2)
