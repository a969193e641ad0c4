#!/usr/bin/env python3
"""Turns the plain-text sources of the lab's documents into flat ODF (.fodt, .fodp).

Text markup (one block per paragraph, blocks separated by empty lines):
  = T        title          == T     subtitle           # T / ## T   headings
  - T        bullet item    1. T     numbered step (the number stays in the text)
  > T        note in a box  | a | b |  table row (the first row of a table is its header)
  .          an empty paragraph       =        an empty title paragraph    ~~~  page break
  **b**      bold inside any line
Slide markup (.pps.slides): "# T" starts a slide with title T, "- T" adds a bullet, "  - T" a
sub-bullet, a plain line a paragraph. Usage: documents.py SOURCE_FOLDER OUTPUT_FOLDER
"""
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape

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
    'xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"'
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


def table(rows):
    cells = [[c.strip() for c in r.strip().strip("|").split("|")] for r in rows]
    width = max(len(r) for r in cells)
    out = [f'<table:table table:style-name="Tbl"><table:table-column '
           f'table:number-columns-repeated="{width}"/>']
    for i, row in enumerate(cells):
        row += [""] * (width - len(row))
        style, para = ("TH", "CellHead") if i == 0 else ("TD", "Cell")
        out.append("<table:table-row>" + "".join(
            f'<table:table-cell table:style-name="{style}" office:value-type="string">'
            f'<text:p text:style-name="{para}">{inline(c)}</text:p></table:table-cell>'
            for c in row) + "</table:table-row>")
    out.append("</table:table>")
    return "".join(out)


def text_body(source):
    out = []
    for block in blocks(source):
        first = block[0]
        joined = " ".join(l.strip() for l in block)
        if first.startswith("|"):
            out.append(table(block))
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


def fodt(source, title):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS} office:version="1.3" '
            f'office:mimetype="application/vnd.oasis.opendocument.text"><office:meta>'
            f'<dc:title>{escape(title)}</dc:title><dc:language>ca-ES</dc:language></office:meta>'
            f'{TEXT_STYLES}<office:body><office:text>{text_body(source)}</office:text>'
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


def fodp(source, title):
    slides, current = [], None
    for line in source.splitlines():
        if line.startswith("# "):
            current = {"title": line[2:].strip(), "lines": [], "picture": False}
            slides.append(current)
        elif line.strip() == "[dibuix]":
            current["picture"] = True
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
            f'</draw:text-box></draw:frame>{PICTURE if s["picture"] else ""}</draw:page>')
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document {NS} office:version="1.3" '
            f'office:mimetype="application/vnd.oasis.opendocument.presentation"><office:meta>'
            f'<dc:title>{escape(title)}</dc:title><dc:language>ca-ES</dc:language></office:meta>'
            f'{SLIDE_STYLES}<office:body><office:presentation>{"".join(pages)}'
            f'</office:presentation></office:body></office:document>\n')


def main():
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
            (out / target / f"{name}.fodt").write_text(fodt(text, title), encoding="utf-8")
    (out / "pps").mkdir(exist_ok=True)
    for f in sorted(src.glob("*.pps.slides")):
        name = f.name[: -len(".pps.slides")]
        text = f.read_text(encoding="utf-8")
        (out / "pps" / f"{name}.fodp").write_text(fodp(text, name), encoding="utf-8")


if __name__ == "__main__":
    main()
