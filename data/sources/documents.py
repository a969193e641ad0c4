#!/usr/bin/env python3
"""Turns the plain-text sources of the lab's documents into flat ODF (.fodt, .fodp).

Text markup (one block per paragraph, blocks separated by empty lines):
  = T        title          == T     subtitle           # T / ## T   headings
  - T        bullet item    1. T     numbered step (the number stays in the text)
  > T        note in a box  | a | b |  table row (the first row of a table is its header)
  .          an empty paragraph       =        an empty title paragraph    ~~~  page break
  **b**      bold inside any line        \\|  a "|" inside a table cell
  [gràfica | title | x axis | y axis | fit | data | x min]   an XY chart; fit is "lineal",
             "potencial" or "cap"; data is "x y; x y; ..." or two column numbers of the table
             above it; with an x minimum (optional) the fit line is extended back to it
  [imatge | file | width in cm]        a picture of the source folder's pictures/
Slide markup (.pps.slides): "# T" starts a slide with title T, "- T" adds a bullet, "  - T" a
sub-bullet, a plain line a paragraph; "[dibuix]" draws the container beside the text, and a
chart or picture line puts it there instead. Usage: documents.py SOURCE_FOLDER OUTPUT_FOLDER
"""
import base64
import re
import struct
import sys
from pathlib import Path
from xml.sax.saxutils import escape

PICTURES = Path(__file__).resolve().parent / "pictures"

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
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" '
    'xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0" '
    'xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0" '
    'xmlns:chart="urn:oasis:names:tc:opendocument:xmlns:chart:1.0" '
    'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
    'xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0"'
)

ACCENT = "#1f5c8b"


def inline(text):
    parts = re.split(r"\*\*(.+?)\*\*", text)
    out = []
    for i, part in enumerate(parts):
        part = escape(part)
        # runs of blanks survive as text:s, so form lines and indents keep their shape
        part = re.sub(r"  +", lambda m: f' <text:s text:c="{len(m.group(0)) - 1}"/>', part)
        out.append(f'<text:span text:style-name="B">{part}</text:span>' if i % 2 else part)
    return "".join(out)


TEXT_STYLES = f"""
<office:font-face-decls>
<style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman"/>
<style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss"/>
</office:font-face-decls>
<office:styles>
<style:default-style style:family="paragraph"><style:paragraph-properties fo:hyphenation-ladder-count="no-limit"/>
<style:text-properties style:font-name="Liberation Serif" fo:font-size="11pt" fo:language="ca" fo:country="ES"/></style:default-style>
<style:style style:name="Standard" style:family="paragraph"><style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.2cm" fo:line-height="115%" fo:text-align="justify"/></style:style>
<style:style style:name="Title" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.15cm"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="22pt" fo:font-weight="bold" fo:color="{ACCENT}"/></style:style>
<style:style style:name="Subtitle" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.5cm" fo:padding-bottom="0.2cm" fo:border-bottom="0.06pt solid {ACCENT}"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="13pt" fo:font-style="italic" fo:color="#444444"/></style:style>
<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Standard" style:default-outline-level="1"><style:paragraph-properties fo:margin-top="0.45cm" fo:margin-bottom="0.2cm" fo:keep-with-next="always" fo:text-align="start"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="15pt" fo:font-weight="bold" fo:color="{ACCENT}"/></style:style>
<style:style style:name="Heading_20_2" style:display-name="Heading 2" style:family="paragraph" style:parent-style-name="Standard" style:default-outline-level="2"><style:paragraph-properties fo:margin-top="0.3cm" fo:margin-bottom="0.15cm" fo:keep-with-next="always" fo:text-align="start"/><style:text-properties style:font-name="Liberation Sans" fo:font-size="12.5pt" fo:font-weight="bold" fo:color="#333333"/></style:style>
<style:style style:name="Bullet" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-left="0.9cm" fo:text-indent="-0.45cm" fo:margin-bottom="0.1cm"/></style:style>
<style:style style:name="Step" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-left="0.9cm" fo:text-indent="-0.6cm" fo:margin-bottom="0.1cm"/></style:style>
<style:style style:name="Note" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-left="0.3cm" fo:margin-right="0.3cm" fo:padding="0.2cm" fo:background-color="#eaf1f8" fo:border="0.06pt solid {ACCENT}"/></style:style>
<style:style style:name="Cell" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:text-align="center" fo:margin-bottom="0cm"/><style:text-properties fo:font-size="10pt"/></style:style>
<style:style style:name="CellHead" style:family="paragraph" style:parent-style-name="Cell"><style:text-properties fo:font-weight="bold" fo:color="#ffffff"/></style:style>
<style:style style:name="Figure" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:text-align="center" fo:margin-top="0.15cm" fo:margin-bottom="0.3cm" fo:keep-with-next="auto"/></style:style>
<style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:text-align="center"/><style:text-properties fo:font-size="9pt" fo:color="#666666"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="Break" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:break-before="page"/></style:style>
<style:style style:name="Tbl" style:family="table"><style:table-properties style:width="16cm" table:align="center" fo:margin-top="0.1cm" fo:margin-bottom="0.3cm"/></style:style>
<style:style style:name="TH" style:family="table-cell"><style:table-cell-properties fo:background-color="{ACCENT}" fo:padding="0.08cm" fo:border="0.5pt solid #555555"/></style:style>
<style:style style:name="TD" style:family="table-cell"><style:table-cell-properties fo:padding="0.08cm" fo:border="0.5pt solid #555555"/></style:style>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.8cm" fo:margin-bottom="1.5cm" fo:margin-left="2.3cm" fo:margin-right="2.3cm"/><style:footer-style><style:header-footer-properties fo:min-height="0.6cm" fo:margin-top="0.3cm"/></style:footer-style></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"><style:footer><text:p text:style-name="Footer">Orvanel, laboratori virtual de gasos ideals · <text:page-number text:select-page="current"/></text:p></style:footer></style:master-page></office:master-styles>
"""


def blocks(source):
    """Groups lines into blocks: an item or a change between table and text starts a new one."""
    block = []
    for line in source.splitlines():
        if not line.strip():
            if block:
                yield block
            block = []
            continue
        new_item = re.match(r"(- |\d+\. )", line)
        if block and (new_item or line.startswith("|") != block[0].startswith("|")):
            yield block
            block = []
        block.append(line)
    if block:
        yield block


def number(text):
    """A number written the Catalan way (decimal comma, no grouping), or None."""
    try:
        return float(text.replace("\u2212", "-").replace(",", ".").replace(" ", ""))
    except ValueError:
        return None


def cells_of(rows):
    return [[c.strip().replace("\\|", "|") for c in re.split(r"(?<!\\)\|", r.strip()[1:-1])]
            for r in rows]


FITS = {"lineal": "linear", "potencial": "power", "cap": None}


def chart_points(markup, last_table):
    """The (x, y) points of a chart's data field: inline pairs, or two 1-based columns of the
    table above it, leaving out rows where either is not a number."""
    if ";" in markup:
        pairs = [p.split() for p in markup.split(";")]
    else:
        cx, cy = (int(n) - 1 for n in markup.split())
        pairs = [(r[cx], r[cy]) for r in last_table[1:]]
    points = [(number(x), number(y)) for x, y in pairs]
    return [(x, y) for x, y in points if x is not None and y is not None]


def chart(markup, last_table, width, height, anchor=""):
    """An embedded XY chart with its own data table, as a frame (anchor: text:anchor-type or
    svg:x / svg:y attributes)."""
    fields = [f.strip() for f in markup.strip("[]").split("|")][1:]
    title, x_title, y_title, fit, data = fields[:5]
    points = chart_points(data, last_table)
    n = len(points)
    trend = ""
    # an optional x minimum, to which a fit line is extended backwards
    x_min = number(fields[5]) if len(fields) > 5 else 0.0
    back = min(x for x, _ in points) - x_min if len(fields) > 5 else 0
    styles = [
        '<style:style style:name="ch" style:family="chart"><style:graphic-properties '
        'draw:stroke="none" draw:fill-color="#ffffff"/></style:style>',
        '<style:style style:name="ti" style:family="chart"><style:text-properties '
        'fo:font-size="11pt" fo:font-weight="bold"/></style:style>',
        '<style:style style:name="at" style:family="chart"><style:text-properties '
        'fo:font-size="9pt"/></style:style>',
        '<style:style style:name="ax" style:family="chart"><style:chart-properties '
        'chart:display-label="true" chart:minimum="0" chart:origin="0" '
        'chart:axis-position="start"/><style:graphic-properties '
        'svg:stroke-color="#000000"/><style:text-properties fo:font-size="8pt"/></style:style>',
        f'<style:style style:name="axx" style:family="chart"><style:chart-properties '
        f'chart:display-label="true" chart:minimum="{x_min:g}" chart:origin="{x_min:g}"/>'
        f'<style:graphic-properties svg:stroke-color="#000000"/><style:text-properties '
        f'fo:font-size="8pt"/></style:style>',
        '<style:style style:name="wa" style:family="chart"><style:graphic-properties '
        'draw:fill="solid" draw:fill-color="#ffffff" svg:stroke-color="#808080"/></style:style>',
        '<style:style style:name="gr" style:family="chart"><style:graphic-properties '
        'svg:stroke-color="#c8c8c8"/></style:style>',
        '<style:style style:name="pl" style:family="chart"><style:chart-properties '
        'chart:lines="false" chart:right-angled-axes="true"/></style:style>',
        f'<style:style style:name="se" style:family="chart"><style:chart-properties '
        f'chart:symbol-type="named-symbol" chart:symbol-name="circle" '
        f'chart:symbol-width="0.2cm" chart:symbol-height="0.2cm"/><style:graphic-properties '
        f'draw:stroke="none" svg:stroke-color="{ACCENT}" draw:fill-color="{ACCENT}"/>'
        f'</style:style>',
        '<number:number-style style:name="Neq"><number:number number:decimal-places="5" '
        'number:min-decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>'
        '</number:number-style>',
        '<style:style style:name="eq" style:family="chart" style:data-style-name="Neq">'
        '<style:graphic-properties draw:stroke="none" draw:fill="solid" '
        'draw:fill-color="#ffffff"/><style:text-properties fo:font-size="8pt"/></style:style>',
    ]
    if FITS[fit]:
        styles.append(f'<style:style style:name="tr" style:family="chart"><style:chart-properties '
                      f'chart:regression-type="{FITS[fit]}"'
                      f'{f" loext:regression-extrapolate-backward={chr(34)}{back:g}{chr(34)}" if back else ""}'
                      f'/><style:graphic-properties '
                      f'svg:stroke-color="#c9211e" svg:stroke-width="0.03cm"/></style:style>')
        trend = ('<chart:regression-curve chart:style-name="tr"><chart:equation '
                 'chart:style-name="eq" chart:display-equation="true" '
                 'chart:display-r-square="true"/></chart:regression-curve>')
    head = ('<table:table-header-rows><table:table-row>'
            '<table:table-cell/><table:table-cell office:value-type="string"><text:p>x</text:p>'
            '</table:table-cell><table:table-cell office:value-type="string"><text:p>y</text:p>'
            '</table:table-cell></table:table-row></table:table-header-rows>')
    rows = "".join(
        f'<table:table-row><table:table-cell office:value-type="string"><text:p>{i + 1}</text:p>'
        f'</table:table-cell><table:table-cell office:value-type="float" office:value="{x!r}">'
        f'<text:p>{x!r}</text:p></table:table-cell><table:table-cell office:value-type="float" '
        f'office:value="{y!r}"><text:p>{y!r}</text:p></table:table-cell></table:table-row>'
        for i, (x, y) in enumerate(points))
    return (
        f'<draw:frame draw:z-index="1" {anchor} svg:width="{width}cm" svg:height="{height}cm">'
        f'<draw:object><office:document '
        f'office:mimetype="application/vnd.oasis.opendocument.chart" office:version="1.3">'
        f'<office:automatic-styles>{"".join(styles)}</office:automatic-styles>'
        f'<office:body><office:chart><chart:chart chart:class="chart:scatter" '
        f'chart:style-name="ch" svg:width="{width}cm" svg:height="{height}cm">'
        f'<chart:title chart:style-name="ti"><text:p>{escape(title)}</text:p></chart:title>'
        f'<chart:plot-area chart:style-name="pl" '
        f'table:cell-range-address="local-table.$B$1:.$C${n + 1}" '
        f'chart:data-source-has-labels="row">'
        f'<chart:axis chart:dimension="x" chart:name="primary-x" chart:style-name="axx">'
        f'<chart:title chart:style-name="at"><text:p>{escape(x_title)}</text:p></chart:title>'
        f'<chart:grid chart:class="major" chart:style-name="gr"/></chart:axis>'
        f'<chart:axis chart:dimension="y" chart:name="primary-y" chart:style-name="ax">'
        f'<chart:title chart:style-name="at"><text:p>{escape(y_title)}</text:p></chart:title>'
        f'<chart:grid chart:class="major" chart:style-name="gr"/></chart:axis>'
        f'<chart:series chart:style-name="se" chart:class="chart:scatter" '
        f'chart:values-cell-range-address="local-table.$C$2:.$C${n + 1}">'
        f'<chart:domain table:cell-range-address="local-table.$B$2:.$B${n + 1}"/>{trend}'
        f'</chart:series><chart:wall chart:style-name="wa"/></chart:plot-area>'
        f'<table:table table:name="local-table"><table:table-header-columns>'
        f'<table:table-column/></table:table-header-columns><table:table-columns>'
        f'<table:table-column table:number-columns-repeated="2"/></table:table-columns>'
        f'{head}<table:table-rows>{rows}</table:table-rows></table:table>'
        f'</chart:chart></office:chart></office:body></office:document></draw:object>'
        f'</draw:frame>')


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def picture(markup, anchor=""):
    """A PNG of pictures/ embedded in the document, at the given width (cm)."""
    _, name, width = [f.strip() for f in markup.strip("[]").split("|")]
    path = PICTURES / name  # an absolute path (a drawn chart) stays as it is
    w, h = png_size(path)
    width = float(width)
    height = round(width * h / w, 3)
    data = base64.b64encode(path.read_bytes()).decode()
    return (f'<draw:frame draw:z-index="1" {anchor} svg:width="{width}cm" '
            f'svg:height="{height}cm"><draw:image><office:binary-data>{data}'
            f'</office:binary-data></draw:image></draw:frame>'), height


TABLES = 0  # tables written so far in the current document; their column styles
COLUMN_STYLES = []


def table(rows):
    cells = cells_of(rows)
    width = max(len(r) for r in cells)
    # columns share the 16 cm as their longest texts do, within limits, so a column of
    # sentences is wider than a column of numbers
    weight = [min(max(max((len(r[i]) for r in cells if i < len(r)), default=0), 9), 40)
              for i in range(width)]
    global TABLES
    TABLES += 1
    out = [f'<table:table table:name="Taula{TABLES}" table:style-name="Tbl">']
    for i, w in enumerate(weight):
        out.append(f'<table:table-column table:style-name="Col{TABLES}_{i}"/>')
        COLUMN_STYLES.append(
            f'<style:style style:name="Col{TABLES}_{i}" style:family="table-column">'
            f'<style:table-column-properties style:column-width='
            f'"{16 * w / sum(weight):.2f}cm"/></style:style>')
    for i, row in enumerate(cells):
        row += [""] * (width - len(row))
        style, para = ("TH", "CellHead") if i == 0 else ("TD", "Cell")
        out.append("<table:table-row>" + "".join(
            f'<table:table-cell table:style-name="{style}" office:value-type="string">'
            f'<text:p text:style-name="{para}">{inline(c)}</text:p></table:table-cell>'
            for c in row) + "</table:table-row>")
    out.append("</table:table>")
    return "".join(out)


CHART_SIZE = (14, 7.5)  # cm of a chart in a text document
SLIDE_CHART_SIZE = (12.6, 10.5)  # cm of a chart beside a slide's text


def chart_page(frame):
    """A one-page drawing holding a chart at its top left corner: the office draws it into a
    picture, because a converted text document does not draw its own chart objects and a
    slide show's charts do not convert to the same bytes twice. (The office keeps its
    default page size; the picture is cut out of the page's corner.)"""
    w, h = CHART_SIZE
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS} office:version="1.3" '
            f'office:mimetype="application/vnd.oasis.opendocument.presentation">'
            f'<office:automatic-styles><style:page-layout style:name="pl">'
            f'<style:page-layout-properties fo:page-width="{w}cm" fo:page-height="{h}cm" '
            f'fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm" '
            f'fo:margin-right="0cm"/></style:page-layout></office:automatic-styles>'
            f'<office:master-styles><style:master-page style:name="Default" '
            f'style:page-layout-name="pl"/></office:master-styles><office:body>'
            f'<office:presentation><draw:page draw:name="1" draw:master-page-name="Default">'
            f'{frame}</draw:page></office:presentation></office:body></office:document>\n')


def text_charts(source):
    """The charts of a text source, in order, as (frame for chart_page, size in cm)."""
    last_table, frames = None, []
    for block in blocks(source):
        if block[0].startswith("|"):
            last_table = cells_of(block)
        elif block[0].startswith("[gràfica"):
            frames.append((chart(" ".join(l.strip() for l in block), last_table, *CHART_SIZE,
                                 'svg:x="0cm" svg:y="0cm"'), CHART_SIZE))
    return frames


def slide_charts(source):
    """The charts of a slide source, in order, as text_charts gives them."""
    return [(chart(line.strip(), None, *SLIDE_CHART_SIZE, 'svg:x="0cm" svg:y="0cm"'),
             SLIDE_CHART_SIZE) for line in source.splitlines() if line.startswith("[gràfica")]


def text_body(source, charts=()):
    """charts: the pictures of the source's charts, in order (PNG files)."""
    out = []
    last_table = None
    charts = list(charts)
    for block in blocks(source):
        first = block[0]
        joined = " ".join(l.strip() for l in block)
        if first.startswith("|"):
            out.append(table(block))
            last_table = cells_of(block)
        elif first.startswith("[gràfica"):
            out.append('<text:p text:style-name="Figure">'
                       + picture(f"[imatge | {charts.pop(0)} | {CHART_SIZE[0]}]",
                                 'text:anchor-type="as-char"')[0] + '</text:p>')
        elif first.startswith("[imatge"):
            out.append('<text:p text:style-name="Figure">'
                       + picture(joined, 'text:anchor-type="as-char"')[0] + '</text:p>')
        elif first == "~~~":
            out.append('<text:p text:style-name="Break"/>')
        elif first == ".":
            out.append('<text:p text:style-name="Standard"/>')
        elif first == "=":
            out.append('<text:p text:style-name="Title"/>')
        else:
            for prefix, style in (("== ", "Subtitle"), ("= ", "Title"), ("## ", "Heading_20_2"),
                                  ("# ", "Heading_20_1"), ("> ", "Note")):
                if first.startswith(prefix):
                    tag = "text:h" if style.startswith("Heading") else "text:p"
                    level = (f' text:outline-level="{style[-1]}"' if tag == "text:h" else "")
                    out.append(f'<{tag} text:style-name="{style}"{level}>'
                               f'{inline(joined[len(prefix):])}</{tag}>')
                    break
            else:
                if first.startswith("- "):
                    out.append(f'<text:p text:style-name="Bullet">•<text:tab/>'
                               f'{inline(joined[2:])}</text:p>')
                elif re.match(r"\d+\. ", first):
                    num, rest = joined.split(" ", 1)
                    out.append(f'<text:p text:style-name="Step">{num}<text:tab/>'
                               f'{inline(rest)}</text:p>')
                else:
                    out.append(f'<text:p text:style-name="Standard">{inline(joined)}</text:p>')
    return "".join(out)


def fodt(source, title, charts=()):
    global TABLES
    TABLES = 0
    COLUMN_STYLES.clear()
    body = text_body(source, charts)
    styles = TEXT_STYLES.replace("</office:automatic-styles>",
                                 "".join(COLUMN_STYLES) + "</office:automatic-styles>")
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS} office:version="1.3" '
            f'office:mimetype="application/vnd.oasis.opendocument.text"><office:meta>'
            f'<dc:title>{escape(title)}</dc:title><dc:language>ca-ES</dc:language></office:meta>'
            f'{styles}<office:body><office:text>{body}</office:text>'
            f'</office:body></office:document>\n')


SLIDE_STYLES = f"""
<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/></office:font-face-decls>
<office:styles>
<style:default-style style:family="graphic"><style:text-properties style:font-name="Liberation Sans" fo:language="ca" fo:country="ES"/></style:default-style>
</office:styles>
<office:automatic-styles>
<style:page-layout style:name="pl"><style:page-layout-properties fo:page-width="28cm" fo:page-height="15.75cm" style:print-orientation="landscape"/></style:page-layout>
<style:style style:name="dp" style:family="drawing-page"><style:drawing-page-properties draw:fill="solid" draw:fill-color="#f7fafc" presentation:transition-type="automatic" presentation:duration="PT00H00M00S"/></style:style>
<style:style style:name="band" style:family="graphic"><style:graphic-properties draw:stroke="none" draw:fill="solid" draw:fill-color="{ACCENT}"/></style:style>
<style:style style:name="ttl" style:family="presentation"><style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="middle"/></style:style>
<style:style style:name="txt" style:family="presentation"><style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="top"/></style:style>
<style:style style:name="box" style:family="graphic"><style:graphic-properties draw:stroke="solid" svg:stroke-color="#ff32c8" svg:stroke-width="0.06cm" draw:fill="solid" draw:fill-color="#ffffb4" draw:opacity="70%"/></style:style>
<style:style style:name="top" style:family="graphic"><style:graphic-properties draw:stroke="solid" svg:stroke-color="#ff32c8" svg:stroke-width="0.06cm" draw:fill="solid" draw:fill-color="#fff5b4"/></style:style>
<style:style style:name="side" style:family="graphic"><style:graphic-properties draw:stroke="solid" svg:stroke-color="#ff32c8" svg:stroke-width="0.06cm" draw:fill="solid" draw:fill-color="#ffebb4"/></style:style>
<style:style style:name="hidden" style:family="graphic"><style:graphic-properties svg:stroke-color="#ff32c8" svg:stroke-width="0.02cm"/></style:style>
<style:style style:name="ball" style:family="graphic"><style:graphic-properties draw:stroke="solid" svg:stroke-color="#0000ff" draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
<style:style style:name="red" style:family="graphic"><style:graphic-properties draw:stroke="solid" svg:stroke-color="#ff0000" draw:fill="solid" draw:fill-color="#ff0000"/></style:style>
<style:style style:name="arrow" style:family="graphic"><style:graphic-properties svg:stroke-color="#333333" svg:stroke-width="0.04cm" draw:marker-end="Arrow" draw:marker-end-width="0.25cm"/></style:style>
<style:style style:name="PT" style:family="paragraph"><style:text-properties fo:font-size="28pt" fo:font-weight="bold" fo:color="#ffffff"/></style:style>
<style:style style:name="PB" style:family="paragraph"><style:paragraph-properties fo:margin-left="0.7cm" fo:text-indent="-0.5cm" fo:margin-bottom="0.25cm"/><style:text-properties fo:font-size="22pt" fo:color="#222222"/></style:style>
<style:style style:name="PS" style:family="paragraph"><style:paragraph-properties fo:margin-left="1.6cm" fo:text-indent="-0.45cm" fo:margin-bottom="0.18cm"/><style:text-properties fo:font-size="18pt" fo:color="#444444"/></style:style>
<style:style style:name="PP" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.25cm"/><style:text-properties fo:font-size="22pt" fo:color="#222222"/></style:style>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:master-styles>
<draw:marker-placeholder/>
<style:master-page style:name="Default" style:page-layout-name="pl" draw:style-name="dp"/>
</office:master-styles>
"""

# A small picture of the lab: the container in oblique view, as the lab draws it (front face,
# back face shifted up and right, top and right faces in paler yellows), with a few particles,
# one marked in red, and its velocity.
def _polygon(style, points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    x0, y0 = min(xs), min(ys)
    w, h = max(xs) - x0, max(ys) - y0
    pts = " ".join(f"{round((x - x0) * 1000)},{round((y - y0) * 1000)}" for x, y in points)
    return (f'<draw:polygon draw:style-name="{style}" svg:x="{x0}cm" svg:y="{y0}cm" '
            f'svg:width="{w:.3f}cm" svg:height="{h:.3f}cm" '
            f'svg:viewBox="0 0 {round(w * 1000)} {round(h * 1000)}" draw:points="{pts}"/>')


def _line(style, a, b):
    return (f'<draw:line draw:style-name="{style}" svg:x1="{a[0]}cm" svg:y1="{a[1]}cm" '
            f'svg:x2="{b[0]}cm" svg:y2="{b[1]}cm"/>')


_X, _Y, _E, _D = 19.0, 5.4, 5.6, 1.4  # front face's left, top, edge; depth offset
PICTURE = (
    _polygon("top", [(_X, _Y), (_X + _D, _Y - _D), (_X + _D + _E, _Y - _D), (_X + _E, _Y)])
    + _polygon("side", [(_X + _E, _Y), (_X + _E + _D, _Y - _D), (_X + _E + _D, _Y + _E - _D),
                        (_X + _E, _Y + _E)])
    + f'<draw:rect draw:style-name="box" svg:x="{_X}cm" svg:y="{_Y}cm" svg:width="{_E}cm" '
      f'svg:height="{_E}cm"/>'
    + _line("hidden", (_X + _D, _Y - _D), (_X + _D, _Y + _E - _D))
    + _line("hidden", (_X + _D, _Y + _E - _D), (_X + _D + _E, _Y + _E - _D))
    + _line("hidden", (_X, _Y + _E), (_X + _D, _Y + _E - _D))
    + "".join(f'<draw:ellipse draw:style-name="{"red" if i == 4 else "ball"}" '
              f'svg:x="{x}cm" svg:y="{y}cm" svg:width="{d}cm" svg:height="{d}cm"/>'
              for i, (x, y, d) in enumerate([(19.6, 5.9, 0.42), (21.5, 4.9, 0.36),
                                             (23.6, 5.5, 0.45), (24.4, 7.6, 0.40),
                                             (20.3, 8.0, 0.45), (22.4, 8.9, 0.42),
                                             (23.5, 9.9, 0.45), (20.6, 10.1, 0.45),
                                             (22.7, 6.7, 0.38), (25.2, 4.6, 0.36)]))
    + _line("arrow", (20.75, 8.25), (22.1, 7.3)))


def fodp(source, title, charts=()):
    charts = list(charts)
    slides, current = [], None
    for line in source.splitlines():
        if line.startswith("# "):
            current = {"title": line[2:].strip(), "lines": [], "picture": False,
                       "figure": None}
            slides.append(current)
        elif line.strip() == "[dibuix]":
            current["picture"] = True
        elif line.startswith(("[gràfica", "[imatge")):
            current["figure"] = line.strip()
        elif line.strip():
            current["lines"].append(line)
    pages = []
    for n, s in enumerate(slides, 1):
        paras = []
        for line in s["lines"]:
            if line.startswith("  - "):
                paras.append(f'<text:p text:style-name="PS">–\u00a0{inline(line[4:])}</text:p>')
            elif line.startswith("- "):
                paras.append(f'<text:p text:style-name="PB">•\u00a0{inline(line[2:])}</text:p>')
            else:
                paras.append(f'<text:p text:style-name="PP">{inline(line.strip())}</text:p>')
        width = "17.5cm" if s["picture"] else "25.4cm"
        figure = PICTURE if s["picture"] else ""
        if s["figure"] and s["figure"].startswith("[imatge"):
            w = float(s["figure"].split("|")[2].strip(" ]"))
            figure = picture(s["figure"], f'svg:x="{27.2 - w:.2f}cm" svg:y="3.3cm"')[0]
            width = f"{27.2 - w - 1.3 - 0.5:.2f}cm"
        elif s["figure"]:
            figure = picture(f"[imatge | {charts.pop(0)} | {SLIDE_CHART_SIZE[0]}]",
                             'svg:x="14.6cm" svg:y="3.3cm"')[0]
            width = "12.8cm"
        pages.append(
            f'<draw:page draw:name="Diapositiva {n}" draw:style-name="dp" '
            f'draw:master-page-name="Default">'
            f'<draw:rect draw:style-name="band" svg:x="0cm" svg:y="0cm" svg:width="28cm" '
            f'svg:height="2.8cm"/>'
            f'<draw:frame presentation:style-name="ttl" svg:x="1.3cm" svg:y="0.3cm" '
            f'svg:width="25.4cm" svg:height="2.2cm"><draw:text-box>'
            f'<text:p text:style-name="PT">{inline(s["title"])}</text:p></draw:text-box>'
            f'</draw:frame>'
            f'<draw:frame presentation:style-name="txt" svg:x="1.3cm" svg:y="3.4cm" '
            f'svg:width="{width}" svg:height="11.6cm"><draw:text-box>{"".join(paras)}'
            f'</draw:text-box></draw:frame>{figure}</draw:page>')
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS} office:version="1.3" '
            f'office:mimetype="application/vnd.oasis.opendocument.presentation"><office:meta>'
            f'<dc:title>{escape(title)}</dc:title><dc:language>ca-ES</dc:language></office:meta>'
            f'{SLIDE_STYLES}<office:body><office:presentation>{"".join(pages)}'
            f'</office:presentation></office:body></office:document>\n')


def main():
    if sys.argv[1] == "--charts":
        # first pass: each chart of the text sources as a page for the office to draw
        src, out = Path(sys.argv[2]), Path(sys.argv[3]) / "charts"
        out.mkdir(parents=True, exist_ok=True)
        sources = [(f, text_charts) for f in sorted(src.glob("*.*.txt"))]
        sources += [(f, slide_charts) for f in sorted(src.glob("*.pps.slides"))]
        for f, charts_of in sources:
            name = f.name.split(".")[0] + ("-pps" if charts_of is slide_charts else "")
            for i, (frame, (w, h)) in enumerate(charts_of(f.read_text(encoding="utf-8")), 1):
                (out / f"{name}-{i}.fodp").write_text(chart_page(frame), encoding="utf-8")
                # pixels of the chart at 150 dpi, for cutting it out of the drawn page
                (out / f"{name}-{i}.size").write_text(
                    f"{round(w / 2.54 * 150)} {round(h / 2.54 * 150)}\n", encoding="utf-8")
        return
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    # "Name.doc.txt" becomes doc/Name.fodt, "Name.pdf.txt" pdf/Name.fodt: the target format
    # is in the source's name, so the conversion script needs no list of its own.
    for target in ("doc", "pdf"):
        (out / target).mkdir(exist_ok=True)
        for f in sorted(src.glob(f"*.{target}.txt")):
            text = f.read_text(encoding="utf-8")
            title = next((l[2:] for l in text.splitlines() if l.startswith("= ")), f.stem)
            name = f.name[: -len(f".{target}.txt")]
            charts = sorted((out / "charts").resolve().glob(f"{name}-*.png"),
                            key=lambda p: int(p.stem.rsplit("-", 1)[1]))
            (out / target / f"{name}.fodt").write_text(fodt(text, title, charts),
                                                       encoding="utf-8")
    (out / "pps").mkdir(exist_ok=True)
    for f in sorted(src.glob("*.pps.slides")):
        name = f.name[: -len(".pps.slides")]
        text = f.read_text(encoding="utf-8")
        charts = sorted((out / "charts").resolve().glob(f"{name}-pps-*.png"),
                        key=lambda p: int(p.stem.rsplit("-", 1)[1]))
        (out / "pps" / f"{name}.fodp").write_text(fodp(text, name, charts), encoding="utf-8")


if __name__ == "__main__":
    main()
