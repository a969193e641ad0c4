#!/usr/bin/env python3
"""Writes the four chart workbooks of the lab as flat ODF spreadsheets (.fods).

The lab pastes its table with the top-left corner in A1 of the sheet "Hoja1" and writes only
as many columns as the table has fields (at most A..D), so every helper formula lives in
column E or later. Each chart reads a fixed range of ROWS rows from the first data row down:
an XY scatter over empty cells draws nothing, so short tables are drawn at their own scale.
Helper formulas give #N/A on rows without data, which a chart leaves out; a conditional
format paints that error in the cell's background colour, so the empty rows look empty.
Everything (table, helper columns, notes and charts) fits about 23 cm, a 1024-pixel screen at
100% zoom; a second chart goes below the first.

Usage: workbooks.py OUTPUT_FOLDER
"""
import sys
from pathlib import Path
from xml.sax.saxutils import escape

ROWS = 500  # data rows each chart reads; a table of all 400 particles fits
HELPER_WIDTH = 1.9  # cm; General format shortens the decimals to the width
CALC_BACKGROUND = "#eef3f8"
RIGHT = 22.6  # cm from the sheet's left where the charts end: ~930 pixels at 100% zoom
GAP = 0.2  # cm between the helper columns and the charts, and between two charts

NS = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
    'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0" '
    'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
    'xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"'
)

COLOURS = ["#004586", "#c9211e", "#2a9a3a", "#ff8c00"]


def col(letter, row):
    return f"Hoja1.${letter}${row}"


def rng(letter, first, last):
    return f"Hoja1.${letter}${first}:.${letter}${last}"


class Series:
    def __init__(self, y, x, label_cell, first, colour, trend=None, label=None):
        self.y, self.x, self.label_cell, self.first = y, x, label_cell, first
        self.colour, self.trend, self.label = colour, trend, label


class Chart:
    def __init__(self, name, title, x_title, y_title, series, height,
                 x_min=None, y_min=None, legend=True):
        self.name, self.title, self.x_title, self.y_title = name, title, x_title, y_title
        self.series, self.height = series, height
        self.x_min, self.y_min, self.legend = x_min, y_min, legend
        self.x = self.y = self.width = None  # placed by the workbook


def chart_xml(c):
    styles = [
        '<style:style style:name="ch" style:family="chart"><style:graphic-properties '
        'draw:stroke="none" draw:fill-color="#ffffff"/></style:style>',
        '<style:style style:name="title" style:family="chart"><style:text-properties '
        'fo:font-size="13pt" fo:font-weight="bold"/></style:style>',
        '<style:style style:name="axtitle" style:family="chart"><style:text-properties '
        'fo:font-size="10pt"/></style:style>',
        '<style:style style:name="plot" style:family="chart"><style:chart-properties '
        'chart:symbol-type="automatic" chart:lines="false" chart:right-angled-axes="true"/>'
        '</style:style>',
        '<style:style style:name="wall" style:family="chart"><style:graphic-properties '
        'draw:fill="solid" draw:fill-color="#ffffff" svg:stroke-color="#808080"/></style:style>',
        '<style:style style:name="grid" style:family="chart"><style:graphic-properties '
        'svg:stroke-color="#b3b3b3"/></style:style>',
    ]
    for axis, minimum in (("x", c.x_min), ("y", c.y_min)):
        props = 'chart:display-label="true" chart:logarithmic="false"'
        if minimum is not None:
            props += f' chart:minimum="{minimum}" chart:origin="{minimum}"'
        styles.append(f'<style:style style:name="ax{axis}" style:family="chart">'
                      f'<style:chart-properties {props}/><style:graphic-properties '
                      f'svg:stroke-color="#000000"/><style:text-properties fo:font-size="9pt"/>'
                      f'</style:style>')
    body = []
    for i, s in enumerate(c.series):
        styles.append(
            f'<style:style style:name="s{i}" style:family="chart"><style:chart-properties '
            f'chart:symbol-type="named-symbol" chart:symbol-name="circle" '
            f'chart:symbol-width="0.18cm" chart:symbol-height="0.18cm"/>'
            f'<style:graphic-properties draw:stroke="none" svg:stroke-color="{s.colour}" '
            f'draw:fill-color="{s.colour}"/></style:style>')
        trend = ""
        if s.trend:
            kind, extra = s.trend
            styles.append(
                f'<style:style style:name="t{i}" style:family="chart"><style:chart-properties '
                f'chart:regression-type="{kind}" {extra}/><style:graphic-properties '
                f'svg:stroke-color="{s.colour}" svg:stroke-width="0.03cm"/></style:style>')
            trend = f'<chart:regression-curve chart:style-name="t{i}"/>'
        last = s.first + ROWS - 1
        label = (f'chart:label-cell-address="{s.label_cell}"' if s.label_cell else "")
        body.append(
            f'<chart:series chart:style-name="s{i}" chart:class="chart:scatter" '
            f'chart:values-cell-range-address="{rng(s.y, s.first, last)}" {label}>'
            f'<chart:domain table:cell-range-address="{rng(s.x, s.first, last)}"/>'
            f'{trend}</chart:series>')
    legend = '<chart:legend chart:legend-position="end"/>' if c.legend else ""
    first = c.series[0].first
    cells = sorted({s.y for s in c.series} | {s.x for s in c.series})
    plot_range = " ".join(rng(l, first, first + ROWS - 1) for l in cells)
    return (
        f'<draw:frame draw:name="{c.name}" draw:z-index="0" svg:x="{c.x}cm" svg:y="{c.y}cm" '
        f'svg:width="{c.width}cm" svg:height="{c.height}cm"><draw:object>'
        f'<office:document office:mimetype="application/vnd.oasis.opendocument.chart" '
        f'office:version="1.3"><office:automatic-styles>{"".join(styles)}'
        f'</office:automatic-styles><office:body><office:chart>'
        f'<chart:chart chart:class="chart:scatter" chart:style-name="ch" '
        f'svg:width="{c.width}cm" svg:height="{c.height}cm">'
        f'<chart:title chart:style-name="title"><text:p>{escape(c.title)}</text:p></chart:title>'
        f'{legend}'
        f'<chart:plot-area chart:style-name="plot" table:cell-range-address="{plot_range}" '
        f'chart:data-source-has-labels="none">'
        f'<chart:axis chart:dimension="x" chart:name="primary-x" chart:style-name="axx">'
        f'<chart:title chart:style-name="axtitle"><text:p>{escape(c.x_title)}</text:p>'
        f'</chart:title><chart:grid chart:class="major" chart:style-name="grid"/></chart:axis>'
        f'<chart:axis chart:dimension="y" chart:name="primary-y" chart:style-name="axy">'
        f'<chart:title chart:style-name="axtitle"><text:p>{escape(c.y_title)}</text:p>'
        f'</chart:title><chart:grid chart:class="major" chart:style-name="grid"/></chart:axis>'
        f'{"".join(body)}<chart:wall chart:style-name="wall"/></chart:plot-area></chart:chart></office:chart></office:body>'
        f'</office:document></draw:object></draw:frame>')


def text_cell(text, style="note"):
    return (f'<table:table-cell table:style-name="{style}" office:value-type="string">'
            f'<text:p>{escape(text)}</text:p></table:table-cell>')


def formula_cell(letter, formula):
    return (f'<table:table-cell table:style-name="calc{letter}" '
            f'table:formula="of:={escape(formula)}"/>')


ROW_HEIGHT = 0.452  # cm, Calc's default row at 10 pt


class Workbook:
    """widths: cm of the pasted columns A..D, narrow where the table has no such field;
    helpers: {column letter: (header, formula with {r} for the row number)}"""

    def __init__(self, first_row, widths, helpers, notes, charts):
        # helper columns are written side by side from E, right of what a paste can reach
        assert len(widths) == 4, widths
        assert sorted(helpers) == [chr(ord("E") + i) for i in range(len(helpers))], helpers
        assert all(s.first == first_row for c in charts for s in c.series)
        self.first_row, self.widths, self.helpers = first_row, widths, helpers
        self.notes, self.charts = notes, charts
        # charts stacked right of the helper columns, below the notes (which overflow rightwards)
        left = sum(widths) + HELPER_WIDTH * len(helpers)
        top = max(len(notes), first_row - 1) * ROW_HEIGHT + GAP
        for c in charts:
            c.x, c.y = round(left + GAP, 2), round(top, 2)
            c.width = round(RIGHT - c.x, 2)
            top += c.height + GAP

    def xml(self):
        letters = sorted(self.helpers)
        rows = []
        header_row = self.first_row - 1
        for r in range(1, header_row + 1):
            cells = ['<table:table-cell table:number-columns-repeated="4"/>']
            for letter in letters:
                head = self.helpers[letter][0] if r == header_row else ""
                cells.append(text_cell(head, "head") if head else "<table:table-cell/>")
            cells.append(text_cell(self.notes[r - 1]) if r <= len(self.notes)
                         else "<table:table-cell/>")
            rows.append(f'<table:table-row>{"".join(cells)}</table:table-row>')
        for r in range(self.first_row, self.first_row + ROWS):
            cells = ['<table:table-cell table:number-columns-repeated="4"/>']
            cells += [formula_cell(l, self.helpers[l][1].format(r=r)) for l in letters]
            i = r - 1
            if i < len(self.notes):
                cells.append(text_cell(self.notes[i]))
            rows.append(f'<table:table-row>{"".join(cells)}</table:table-row>')
        columns = "".join(f'<table:table-column table:style-name="cdata{i}"/>'
                          for i in range(len(self.widths)))
        if letters:
            columns += (f'<table:table-column table:style-name="chelp" '
                        f'table:number-columns-repeated="{len(letters)}"/>')
        columns += '<table:table-column table:style-name="cnote"/>'
        data_columns = "".join(
            f'<style:style style:name="cdata{i}" style:family="table-column">'
            f'<style:table-column-properties style:column-width="{w}cm"/></style:style>\n'
            for i, w in enumerate(self.widths))
        # The error of an empty row takes the background's colour: the chart still skips it.
        calc_styles = "".join(
            f'<style:style style:name="calc{l}" style:family="table-cell">'
            f'<style:table-cell-properties fo:background-color="{CALC_BACKGROUND}"/>'
            f'<style:text-properties fo:color="#355269"/>'
            f'<style:map style:condition="is-true-formula(ISERROR([.{l}{self.first_row}]))" '
            f'style:apply-style-name="Sense_20_dades" '
            f'style:base-cell-address="Hoja1.{l}{self.first_row}"/></style:style>\n'
            for l in letters)
        return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document {NS} office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/></office:font-face-decls>
<office:styles><style:default-style style:family="table-cell"><style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt" fo:language="ca" fo:country="ES"/></style:default-style>
<style:style style:name="Sense_20_dades" style:display-name="Sense dades" style:family="table-cell"><style:text-properties fo:color="{CALC_BACKGROUND}"/></style:style></office:styles>
<office:automatic-styles>
{data_columns}<style:style style:name="chelp" style:family="table-column"><style:table-column-properties style:column-width="{HELPER_WIDTH}cm"/></style:style>
<style:style style:name="cnote" style:family="table-column"><style:table-column-properties style:column-width="2.3cm"/></style:style>
<style:style style:name="head" style:family="table-cell"><style:text-properties fo:font-weight="bold" fo:color="#355269"/></style:style>
{calc_styles}<style:style style:name="note" style:family="table-cell"><style:text-properties fo:font-style="italic" fo:color="#555555"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
<table:table table:name="Hoja1"><table:shapes>{"".join(chart_xml(c) for c in self.charts)}</table:shapes>
{columns}
{"".join(rows)}
</table:table>
</office:spreadsheet></office:body></office:document>
"""


def number_if(cell, expr):
    return f"IF(ISNUMBER({cell});{expr};NA())"


def workbooks():
    # Columns a table leaves empty (D of three-field tables, C and D of the pressure tables)
    # stay, narrow, so the charts come nearer; every chart ends at RIGHT.
    pos = Workbook(
        2, (1.7, 1.7, 1.7, 1.7),
        {"E": ("Partícula", number_if("[.A{r}]", "ROW()-1"))},
        ["Taula de posicions: enganxeu-la a la cel·la A1 (Ctrl+V).",
         "A, B i C: coordenades X, Y i Z del centre de cada partícula,",
         "des del vèrtex esquerre, inferior i posterior del recipient.",
         "La columna E numera les files amb dades."],
        [Chart("Posicions", "Posicions de les partícules", "Partícula (ordre a la taula)",
               "Coordenada (unitats del model)",
               [Series("A", "E", col("A", 1), 2, COLOURS[0]),
                Series("B", "E", col("B", 1), 2, COLOURS[1]),
                Series("C", "E", col("C", 1), 2, COLOURS[2])],
               height=9.5, x_min=0, y_min=0)])
    vel = Workbook(
        2, (1.7, 1.7, 1.7, 0.5),
        {"E": ("|V|", number_if("[.A{r}]", "SQRT([.A{r}]^2+[.B{r}]^2+[.C{r}]^2)")),
         "F": ("Partícula", number_if("[.A{r}]", "ROW()-1"))},
        ["Taula de velocitats: enganxeu-la a la cel·la A1 (Ctrl+V).",
         "A, B i C: components Vx, Vy i Vz de cada partícula.",
         "La columna E calcula el mòdul |V| = arrel(Vx² + Vy² + Vz²);",
         "la gràfica mostra el mòdul de cada partícula."],
        [Chart("Velocitats", "Mòdul de la velocitat de les partícules",
               "Partícula (ordre a la taula)", "|V| (unitats del model)",
               [Series("E", "F", col("E", 1), 2, COLOURS[0])],
               height=9.5, x_min=0, y_min=0, legend=False)])
    pv = Workbook(
        5, (1.9, 1.7, 0.5, 0.5),
        {"E": ("1/V (cm-3)", number_if("[.B{r}]", "1/[.B{r}]")),
         "F": ("P·V", number_if("[.A{r}]", "[.A{r}]*[.B{r}]"))},
        ["Taula P-V a T constant: enganxeu-la a la cel·la A1 (Ctrl+V).",
         "Dades des de la fila 5: A la pressió, B el volum.",
         "Un gas ideal dona una hipèrbola (llei de Boyle-Mariotte).",
         "E dona 1/V i F el producte P·V, que hauria de ser constant.",
         "La segona gràfica, P en funció de 1/V, hauria de ser una recta."],
        [Chart("PV", "Pressió en funció del volum (T constant)", "V (cm3)", "P (Pa)",
               [Series("A", "B", col("A", 4), 5, COLOURS[0], ("power", ""))],
               height=8.5, x_min=0, y_min=0, legend=False),
         Chart("P_1V", "Pressió en funció de 1/V", "1/V (cm-3)", "P (Pa)",
               [Series("A", "E", col("A", 4), 5, COLOURS[1], ("linear", ""))],
               height=7.5, x_min=0, y_min=0, legend=False)])
    pt = Workbook(
        5, (1.9, 1.7, 1.2, 1.2),  # C and D hold the overflow of the title line
        {"E": ("P/T (Pa/K)", f"IF(AND(ISNUMBER([.A{{r}}]);ISNUMBER([.B{{r}}]);[.B{{r}}]<>0);"
                              f"[.A{{r}}]/[.B{{r}}];NA())")},
        ["Taula P-T a V constant: enganxeu-la a la cel·la A1 (Ctrl+V).",
         "Dades des de la fila 5, amb el punt (0, 0):",
         "A la pressió, B la temperatura. Un gas ideal dona una recta",
         "per l'origen (llei de Gay-Lussac). E dona el quocient P/T."],
        [Chart("PT", "Pressió en funció de la temperatura (V constant)", "T (K)", "P (Pa)",
               [Series("A", "B", col("A", 4), 5, COLOURS[0], ("linear", ""))],
               height=9.5, x_min=0, y_min=0, legend=False)])
    return {"Dadespos": pos, "Dadesvel": vel, "DadesPV": pv, "DadesPT": pt}


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, book in workbooks().items():
        (out / f"{name}.fods").write_text(book.xml(), encoding="utf-8")


if __name__ == "__main__":
    main()
