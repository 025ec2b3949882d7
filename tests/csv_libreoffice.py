#!/usr/bin/env python3
"""The data export as a spreadsheet reads it, once with an English profile
and once with a Czech one (whose decimal mark is a comma), through
LibreOffice's headless converter into flat ODF spreadsheets and PDF:
- the workbook, opened as a double click opens it: its first sheet holds the
  title, the settings, the measurements and the chart of the traces; on the
  second every value of the table is a number cell holding the exported
  number, the header the texts as written, and after the table the time in
  the chart's unit;
- the workbook printed (to PDF): the first sheet is one page, with every
  text and the chart whole (its legend), the time axis in ns or ps with
  plain numbers, the traces in the picture's colours; the data begin on
  page 2;
- the CSV imported as the manual says to (UTF-8, comma-separated, English
  numbers): the texts are intact, the byte order mark taken as one, and
  every cell holds the same number;
- the CSV through the import without options, as the manual says it comes
  out: the texts garbled in both profiles (that import takes Windows-1252
  whatever the file says, byte order mark or not), the numbers numbers with
  the English profile and texts with the Czech one.
Numbers are compared as far as LibreOffice writes them into its files: 15
significant digits, 20 decimal places at most.
   csv_libreoffice.py KVL_DATA_CSV SCRATCH"""
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
CHART = "urn:oasis:names:tc:opendocument:xmlns:chart:1.0"
BOM = "\ufeff"


def rows_of(element):
    """The table's own rows, in groups or not; not those of a chart's data
    table inside a cell."""
    for child in element:
        if child.tag == f"{{{TABLE}}}table-row":
            yield child
        elif child.tag in (f"{{{TABLE}}}table-rows", f"{{{TABLE}}}table-row-group",
                           f"{{{TABLE}}}table-header-rows"):
            yield from rows_of(child)


def cells_of(fods, index=0):
    """The rows of a table (the first unless told), each a list of (type,
    value) cells."""
    rows = []
    tree = ET.parse(fods)
    # The sheets themselves, not the tables of the charts' data inside them.
    sheets = tree.getroot().find(f"{{{OFFICE}}}body").find(f"{{{OFFICE}}}spreadsheet")
    table = sheets.findall(f"{{{TABLE}}}table")[index]
    for row in rows_of(table):
        repeat_rows = int(row.get(f"{{{TABLE}}}number-rows-repeated", "1"))
        cells = []
        for cell in row:
            if cell.tag not in (f"{{{TABLE}}}table-cell", f"{{{TABLE}}}covered-table-cell"):
                continue
            repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{OFFICE}}}value-type")
            value = cell.get(f"{{{OFFICE}}}value")
            text = "".join("".join(p.itertext()) for p in cell
                           if p.tag.endswith("}p")).strip()
            cells.extend([(kind, value if value is not None else text)] * min(repeat, 8))
        rows.extend([cells] * min(repeat_rows, 2))
    return rows


def charts_of(fods):
    """The charts in the spreadsheet: (class, number of series) each."""
    root = ET.parse(fods).getroot()
    return [(c.get(f"{{{CHART}}}class"), len(c.findall(f".//{{{CHART}}}series")))
            for c in root.iter(f"{{{CHART}}}chart")]


def same15(read, wrote):
    """Equal as far as LibreOffice writes numbers into its files: 15
    significant digits, and at most 20 decimal places."""
    return abs(read - wrote) <= max(1e-14 * max(abs(read), abs(wrote)), 5.000001e-21)


def convert(soffice, outdir, locale, files, infilter=None, kind="fods"):
    env = dict(os.environ, LANG=locale, LC_ALL=locale, HOME=outdir, SAL_USE_VCLPLUGIN="svp")
    command = [soffice, "--headless", f"-env:UserInstallation=file://{outdir}/profile"]
    if infilter:
        command.append(f"--infilter={infilter}")
    subprocess.run(command + ["--convert-to", kind, "--outdir", outdir] + files,
                   env=env, check=True, stdout=subprocess.DEVNULL, timeout=500)


def overview_alone(xlsx, out):
    """A copy of the workbook with its second sheet hidden: what printing
    the first sheet alone prints (LibreOffice prints no hidden sheet)."""
    with zipfile.ZipFile(xlsx) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as copy:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "xl/workbook.xml":
                data = re.sub(rb'(<sheet name="[^"]*" sheetId="2")', rb'\1 state="hidden"', data)
            copy.writestr(item, data)


def words(text):
    """The text with every run of white space one space."""
    return " ".join(text.split())


def pdf_pages(pdf):
    """The text of each page of a PDF (pdftotext)."""
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    pages = text.split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


def page_colours(pdf, page, scratch):
    """The count of pixels of each colour of the page, rendered at 100 dpi."""
    stem = os.path.join(scratch, f"page{page}")
    subprocess.run(["pdftoppm", "-r", "100", "-f", str(page), "-l", str(page), "-singlefile",
                    pdf, stem], check=True)
    with open(stem + ".ppm", "rb") as f:
        data = f.read()
    # P6, width, height, maximum, then the pixels.
    fields = data.split(maxsplit=4)
    pixels = fields[4]
    counts = {}
    for i in range(0, len(pixels) - 2, 3):
        rgb = pixels[i:i + 3]
        counts[rgb] = counts.get(rgb, 0) + 1
    return counts


def near(counts, colour, tolerance=40):
    """Pixels within the tolerance of a colour (anti-aliased lines)."""
    r, g, b = colour
    return sum(n for rgb, n in counts.items()
               if abs(rgb[0] - r) + abs(rgb[1] - g) + abs(rgb[2] - b) <= tolerance)


def compare_numbers(label, data, rows, columns):
    """Every non-empty written cell against the cell read; the count of
    those that differ."""
    bad = 0
    for i, (line, read) in enumerate(zip(data, rows)):
        for column in range(columns):
            text = line[column] if column < len(line) else ""
            if text == "":
                continue
            kind, value = read[column] if column < len(read) else (None, None)
            if kind != "float" or not same15(float(value), float(text)):
                if bad < 5:
                    print(f"FAIL {label} row {i} column {column}: wrote {text}, read {kind} {value}")
                bad += 1
    return bad


def compare_table(label, header, data, rows):
    """The header row and the rows below it against the CSV's; the number
    of faults, and the rows read."""
    faults = 0
    if [c[1] for c in rows[0][:len(header)]] != header:
        print(f"FAIL {label}: header {rows[0][:len(header)]} != {header}")
        faults += 1
    rows = rows[1:]
    if len(rows) != len(data):
        print(f"FAIL {label}: {len(rows)} rows read, {len(data)} written")
        return faults + 1, rows
    return faults + (compare_numbers(label, data, rows, len(header)) != 0), rows


def main():
    tool, scratch = sys.argv[1], sys.argv[2]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("FAIL: LibreOffice (soffice) is not installed; tools/install-deps.sh installs it")
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    failures = 0
    cases = [f"scene{s}-{b}-{m}" for s, b, m in ((2, 1, 0), (7, 1, 1), (0, 0, 0))]
    written, comments = {}, {}
    for name in cases:
        scene, binary, model = name[5:].split("-")
        csv_path = os.path.join(scratch, name + ".csv")
        xlsx_path = os.path.join(scratch, name + ".xlsx")
        with open(csv_path, "wb") as out:
            subprocess.run([tool, scene, binary, model, xlsx_path], stdout=out, check=True)
        with open(csv_path, encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        if not lines[0].startswith(BOM + "#"):
            print(f"FAIL {name}: the CSV does not start with a byte order mark")
            failures += 1
        lines[0] = lines[0].lstrip(BOM)
        comments[name] = [line for line in lines if line.startswith("#")]
        written[name] = [line.split(",") for line in lines if not line.startswith("#")]
        with zipfile.ZipFile(xlsx_path) as workbook:
            if "xl/charts/chart1.xml" not in workbook.namelist():
                print(f"FAIL {name}: no chart in the workbook")
                failures += 1

    for locale, profile in (("en_US.UTF-8", "en"), ("cs_CZ.UTF-8", "cs")):
        # The workbook as a double click opens it.
        outdir = os.path.join(scratch, "xlsx-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".xlsx") for n in cases])
        for name in cases:
            fods = os.path.join(outdir, name + ".fods")
            faults = 0
            # The first sheet: the texts of the CSV's comment lines (the
            # measurements' heading without its colon; a long line may be
            # broken into several rows).
            overview = [r[0][1] for r in cells_of(fods, 0) if r and r[0][1]]
            expected = [c[2:].rstrip(":") if c == "# Měření:" else c[2:] for c in comments[name]]
            if words(" ".join(overview)) != words(" ".join(expected)):
                print(f"FAIL {name} xlsx {profile}: texts {overview} != {expected}")
                faults += 1
            header, data = written[name][0], written[name][1:]
            rows = [r for r in cells_of(fods, 1) if r and any(c[1] for c in r)]
            table_faults, rows = compare_table(f"{name} xlsx {profile}", header, data, rows)
            faults += table_faults
            numbers = sum(1 for r in rows for c in r[:len(header)] if c[0] == "float")
            # The chart's time after the table: in ns or ps for the binary
            # signal, in fs for the sinusoids (light's periods).
            unit_header = cells_of(fods, 1)[0][len(header)][1]
            scale = {"čas [ns]": 1e9, "čas [ps]": 1e12, "čas [fs]": 1e15}.get(unit_header)
            if scale is None:
                print(f"FAIL {name} xlsx {profile}: the chart's time column is {unit_header!r}")
                faults += 1
            else:
                scaled = [[str(float(line[0]) * scale)] for line in data]
                bad = compare_numbers(f"{name} xlsx {profile} chart time", scaled,
                                      [r[len(header):] for r in rows], 1)
                faults += bad != 0
            charts = charts_of(fods)
            if charts != [("chart:scatter", len(header) - 1)]:
                print(f"FAIL {name} xlsx {profile}: charts {charts}")
                faults += 1
            failures += faults
            print(f"{name} xlsx {profile}: {len(rows)} rows, {numbers} number cells, "
                  f"{faults} faults, charts {charts}, chart's time {unit_header!r}")

        # The workbook printed: as LibreOffice prints it to PDF (every sheet;
        # printing from the window prints the sheet shown, the first).
        outdir = os.path.join(scratch, "pdf-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".xlsx") for n in cases],
                kind="pdf")
        alone = os.path.join(scratch, "alone-" + profile)
        os.makedirs(alone, exist_ok=True)
        for name in cases:
            overview_alone(os.path.join(scratch, name + ".xlsx"), os.path.join(alone, name + ".xlsx"))
        convert(soffice, alone, locale, [os.path.join(alone, n + ".xlsx") for n in cases],
                kind="pdf")
        for name in cases:
            pdf = os.path.join(outdir, name + ".pdf")
            pages = pdf_pages(pdf)
            # The first sheet printed alone: one page.
            alone_pages = len(pdf_pages(os.path.join(alone, name + ".pdf")))
            if alone_pages != 1:
                print(f"FAIL {name} pdf {profile}: the first sheet alone prints on {alone_pages} pages")
                failures += 1
            first = words(pages[0]) if pages else ""
            faults = []
            texts = [c[2:] for c in comments[name]]
            missing = [t for t in texts if words(t.rstrip(":")) not in first]
            if missing:
                faults.append(f"page 1 lacks {missing}")
            # The chart whole: its title, its axis in ns or ps with plain
            # numbers, its legend below it.
            header = written[name][0]
            units = [u for u in ("čas [ns]", "čas [ps]", "čas [fs]") if u in first]
            if len(units) != 1:
                faults.append(f"page 1 names the time axis {units}")
            for text in header[1:]:
                if text not in first:
                    faults.append(f"page 1 lacks {text!r}")
            if "E-" in first or "E+" in first:
                faults.append("page 1 writes numbers with a power of ten")
            # The data begin on page 2, with their header.
            if len(pages) < 2 or not words(pages[1]).startswith(" ".join(header[:2])):
                faults.append("page 2 does not begin the data: "
                              f"{words(pages[1])[:60] if len(pages) > 1 else 'no page 2'!r}")
            elif texts[0] in pages[1]:
                faults.append("the overview goes on on page 2")
            # The traces in the picture's colours: the output black, the
            # input grey; nothing in the spreadsheet's own colours.
            counts = page_colours(pdf, 1, outdir)
            black, grey = near(counts, (0, 0, 0)), near(counts, (128, 128, 128), 20)
            blue = near(counts, (0x00, 0x45, 0x86), 60)  # LibreOffice's first series
            if black < 1000 or grey < 500 or blue > 50:
                faults.append(f"colours: {black} black, {grey} grey, {blue} blue pixels")
            failures += len(faults)
            for fault in faults:
                print(f"FAIL {name} pdf {profile}: {fault}")
            print(f"{name} pdf {profile}: {len(pages)} pages, the first sheet alone {alone_pages}, "
                  f"the overview on page 1 "
                  f"({black} black, {grey} grey pixels), {len(faults)} faults")

        # The CSV through LibreOffice's import without options, as a program
        # converting it gets it (and as the manual says it comes out): that
        # import takes Windows-1252 whatever the file says, its byte order
        # mark too; the numbers are numbers in an English profile and texts
        # in a Czech one, whose decimal mark is a comma.
        outdir = os.path.join(scratch, "csv-default-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".csv") for n in cases])
        for name in cases:
            rows = [r for r in cells_of(os.path.join(outdir, name + ".fods"))
                    if r and any(c[1] for c in r)]
            texts = [r[0][1] for r in rows[:len(comments[name]) + 1]]
            intact = texts == comments[name] + [written[name][0][0]]
            body = rows[len(comments[name]) + 1:]
            numbers = sum(1 for r in body for c in r if c[0] == "float")
            other = sum(1 for r in body for c in r if c[1] and c[0] != "float")
            print(f"{name} csv without options {profile}: texts {'intact' if intact else 'garbled'}"
                  f" (header {texts[-1]!r}), {numbers} number cells, {other} text cells")
            if intact or (profile == "en") != (other == 0):
                print(f"FAIL {name} csv without options {profile}: not as the manual says")
                failures += 1

        # Nor does another file or the filter named alone help: the same
        # text without the byte order mark, or as UTF-16 with its mark,
        # through the import without options and through the CSV filter
        # named without options.
        name = cases[0]
        with open(os.path.join(scratch, name + ".csv"), encoding="utf-8-sig") as f:
            text = f.read()
        variants = {"nobom": text.encode("utf-8"), "utf16": b"\xff\xfe" + text.encode("utf-16-le")}
        for variant, data in variants.items():
            with open(os.path.join(scratch, f"{name}-{variant}.csv"), "wb") as out:
                out.write(data)
        for infilter in (None, "Text - txt - csv (StarCalc)"):
            outdir = os.path.join(scratch, f"csv-variants-{profile}-{'named' if infilter else 'none'}")
            files = [os.path.join(scratch, f"{name}-{v}.csv") for v in variants]
            files.append(os.path.join(scratch, name + ".csv"))
            convert(soffice, outdir, locale, files, infilter)
            for file in files:
                stem = os.path.basename(file)[:-4]
                rows = [r for r in cells_of(os.path.join(outdir, stem + ".fods")) if r and r[0][1]]
                intact = [r[0][1] for r in rows[:len(comments[name])]] == comments[name]
                print(f"{stem} {'filter named' if infilter else 'no filter'} {profile}: texts "
                      f"{'intact' if intact else 'garbled'} ({rows[0][0][1][:12]!r})")
                if intact:
                    print(f"FAIL {stem} {profile}: texts intact, not as the manual says")
                    failures += 1

        # The CSV imported as the manual says: UTF-8, separator ',' (44),
        # quote '"' (34), UTF-8 (76), from line 1, column formats left
        # standard, language en-US (1033).
        outdir = os.path.join(scratch, "csv-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".csv") for n in cases],
                "CSV:44,34,76,1,,1033")
        for name in cases:
            header, data = written[name][0], written[name][1:]
            rows = [r for r in cells_of(os.path.join(outdir, name + ".fods")) if r and r[0][1]]
            # The byte order mark is read as one, not as a character of the
            # first cell; the texts are intact.
            texts = [r[0][1] for r in rows[:len(comments[name])]]
            if texts != comments[name]:
                print(f"FAIL {name} {profile}: texts {texts} != {comments[name]}")
                failures += 1
            faults, rows = compare_table(f"{name} {profile}", header, data,
                                         [r for r in rows if not r[0][1].startswith("#")])
            failures += faults
            print(f"{name} {profile}: {len(rows)} rows, {faults} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
