#!/usr/bin/env python3
"""The optical link's exports as LibreOffice Calc reads them, with an English
profile and a Czech one (whose decimal mark is a comma):
- the workbook opened: its first sheet holds the CSV's comment lines (the
  title, the settings, the results' heading, the readouts and the verdict)
  and a scatter chart of the two signals, beside it (for bits) a scatter
  chart of the eye, one series; the second sheet holds the time (in s) and
  both signals as number cells equal to the CSV's numbers, and the eye's
  traces one after another (its time, the received intensity), an empty
  row between them, equal to the CSV's eye table;
- the first sheet printed alone (to PDF): one page, with the eye's title
  where there is an eye;
- the CSV imported as the manual says (UTF-8, comma-separated, English
  numbers): the texts intact, every cell of the signals' and the eye's
  tables the number written.
   link_libreoffice.py KVL_LINK_EXPORT SCRATCH"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from csv_libreoffice import (BOM, cells_of, charts_of, convert, overview_alone,  # noqa: E402
                             pdf_pages, words)

CASES = {
    "default": [],
    "compensated": ["source=dfb", "length=80", "dcf=13.7"],
    "pulse": ["pattern=pulse", "t0=10", "length=1.8", "chirp=2"],
}


def comment(line):
    """The text of a comment line of the CSV, quoted as one cell or not;
    None for another line."""
    if line.startswith('"# ') and line.endswith('"'):
        return line[3:-1].replace('""', '"')
    return line[2:] if line.startswith("# ") else None


def near(read, wrote):
    """Equal as far as LibreOffice writes numbers into its files: 15
    significant digits, at most 20 decimal places (with the rounding of the
    written number times its scale)."""
    return abs(read - wrote) <= max(1e-14 * max(abs(read), abs(wrote)), 1e-20)


def numbers_equal(label, written, rows, scale=1.0):
    """Each written row's numbers against the row read (float cells)."""
    faults = 0
    for i, (line, row) in enumerate(zip(written, rows)):
        for j, text in enumerate(line):
            if text == "":
                continue
            kind, value = row[j] if j < len(row) else (None, None)
            if kind != "float" or not near(float(value), float(text) * scale):
                if faults < 5:
                    print(f"FAIL {label}: row {i} column {j}: {row[j] if j < len(row) else None}"
                          f" != {text}")
                faults += 1
    if len(rows) < len(written):
        print(f"FAIL {label}: {len(rows)} rows read, {len(written)} written")
        faults += 1
    return faults


def eye_equal(label, eye, rows):
    """The eye's columns on the data sheet (after the signals, the chart's
    time and an empty column: F and G) against the CSV's eye table: trace
    after trace, an empty row after each."""
    header, table = eye[0], eye[1:]
    faults = 0
    if [c[1] for c in rows[0][5:7]] != [header[0], "přijatý"]:
        print(f"FAIL {label}: header {rows[0][5:7]}")
        faults += 1
    row = 1
    for k in range(1, len(header)):
        for line in table:
            got = rows[row][5:7] if row < len(rows) else []
            want = [line[0], line[k]]
            if len(got) < 2 or any(kind != "float" or not near(float(value), float(text))
                                   for (kind, value), text in zip(got, want)):
                if faults < 5:
                    print(f"FAIL {label}: row {row}: {got} != {want}")
                faults += 1
            row += 1
        gap = rows[row][5:7] if row < len(rows) else []
        if any(value for _, value in gap):
            print(f"FAIL {label}: row {row} is no gap: {gap}")
            faults += 1
        row += 1
    return faults


def main():
    tool, scratch = sys.argv[1], sys.argv[2]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("FAIL: LibreOffice (soffice) is not installed; tools/install-deps.sh installs it")
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    comments, signals, eyes = {}, {}, {}
    for name, pairs in CASES.items():
        subprocess.run([tool, os.path.join(scratch, name + ".csv"),
                        os.path.join(scratch, name + ".xlsx")] + pairs, check=True)
        with open(os.path.join(scratch, name + ".csv"), encoding="utf-8") as f:
            text = f.read()
        if not text.startswith(BOM):
            print(f"FAIL {name}: the CSV does not start with a byte order mark")
            return 1
        lines = text[1:].split("\n")
        comments[name] = [comment(line) for line in lines if comment(line) is not None]
        body = [line for line in lines if comment(line) is None]
        blank = body.index("")
        signals[name] = [line.split(",") for line in body[:blank]]
        eyes[name] = [line.split(",") for line in body[blank + 1:] if line]

    failures = 0
    for locale, profile in (("en_US.UTF-8", "en"), ("cs_CZ.UTF-8", "cs")):
        outdir = os.path.join(scratch, "xlsx-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".xlsx") for n in CASES])
        for name in CASES:
            fods = os.path.join(outdir, name + ".fods")
            overview = [r[0][1] for r in cells_of(fods, 0) if r and r[0][1]]
            faults = 0
            if words(" ".join(overview)) != words(" ".join(comments[name])):
                print(f"FAIL {name} xlsx {profile}: texts {overview} != {comments[name]}")
                faults += 1
            rows = [r for r in cells_of(fods, 1) if r and any(c[1] for c in r)]
            header = [c[1] for c in rows[0][:3]]
            if header != ["čas [s]", "vyslaný", "přijatý"]:
                print(f"FAIL {name} xlsx {profile}: header {header}")
                faults += 1
            data = signals[name][1:]
            faults += numbers_equal(f"{name} xlsx {profile} time", [[r[0]] for r in data],
                                    [r[:1] for r in rows[1:]], 1e-12)
            faults += numbers_equal(f"{name} xlsx {profile} signals", [["", *r[1:]] for r in data],
                                    rows[1:])
            wanted = [("chart:scatter", 2)]
            if name != "pulse":
                wanted.append(("chart:scatter", 1))
                faults += eye_equal(f"{name} xlsx {profile} eye", eyes[name], cells_of(fods, 1))
            charts = charts_of(fods)
            if charts != wanted:
                print(f"FAIL {name} xlsx {profile}: charts {charts}")
                faults += 1
            print(f"{name} xlsx {profile}: {len(rows) - 1} rows, {faults} faults, charts {charts}")
            failures += faults

        alone = os.path.join(scratch, "alone-" + profile)
        os.makedirs(alone, exist_ok=True)
        for name in CASES:
            overview_alone(os.path.join(scratch, name + ".xlsx"), os.path.join(alone, name + ".xlsx"))
        convert(soffice, alone, locale, [os.path.join(alone, n + ".xlsx") for n in CASES],
                kind="pdf")
        for name in CASES:
            pages = pdf_pages(os.path.join(alone, name + ".pdf"))
            first = words(pages[0]) if pages else ""
            ok = len(pages) == 1 and "Optická trasa" in first and "Činitel Q" in first
            ok = ok and ("Diagram oka" in first) == (name != "pulse")
            print(f"{name} printed {profile}: {len(pages)} page(s)")
            failures += not ok

        outdir = os.path.join(scratch, "csv-" + profile)
        convert(soffice, outdir, locale, [os.path.join(scratch, n + ".csv") for n in CASES],
                "CSV:44,34,76,1,,1033")
        for name in CASES:
            rows = [r for r in cells_of(os.path.join(outdir, name + ".fods")) if r and r[0][1]]
            faults = 0
            texts = [r[0][1] for r in rows[:len(comments[name])]]
            if texts != ["# " + c for c in comments[name]]:
                print(f"FAIL {name} csv {profile}: texts {texts} != {comments[name]}")
                faults += 1
            rest = rows[len(comments[name]):]
            count = len(signals[name])
            if [c[1] for c in rest[0][:3]] != signals[name][0]:
                print(f"FAIL {name} csv {profile}: header {rest[0][:3]}")
                faults += 1
            faults += numbers_equal(f"{name} csv {profile} signals", signals[name][1:],
                                    rest[1:count])
            eye = rest[count:]
            if [c[1] for c in eye[0][:2]] != eyes[name][0][:2]:
                print(f"FAIL {name} csv {profile}: eye header {eye[0][:2]}")
                faults += 1
            # The eye's first columns (cells_of reads at most 8 repeated cells).
            faults += numbers_equal(f"{name} csv {profile} eye", [r[:4] for r in eyes[name][1:]],
                                    eye[1:])
            print(f"{name} csv {profile}: {len(rest)} rows, {faults} faults")
            failures += faults
    print("all exports read back" if failures == 0 else f"{failures} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
