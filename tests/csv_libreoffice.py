#!/usr/bin/env python3
"""The data export as a spreadsheet reads it: LibreOffice's headless
converter imports the CSV (UTF-8, comma-separated, '.' decimal point) and
writes it as a flat ODF spreadsheet, whose cells must hold the same numbers (as far as LibreOffice writes numbers into
its files: 15 significant digits, 20 decimal places at most).
Once with an English profile and once with a Czech one (whose decimal mark is
a comma), the import told that the columns are English numbers, as the
manual says to do in a Czech spreadsheet.
   csv_libreoffice.py KVL_DATA_CSV SCRATCH"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"


def cells_of(fods):
    """The rows of the first table, each a list of (type, value) cells."""
    rows = []
    tree = ET.parse(fods)
    table = tree.getroot().find(f".//{{{TABLE}}}table")
    for row in table.iter(f"{{{TABLE}}}table-row"):
        repeat_rows = int(row.get(f"{{{TABLE}}}number-rows-repeated", "1"))
        cells = []
        for cell in row:
            repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{OFFICE}}}value-type")
            value = cell.get(f"{{{OFFICE}}}value")
            text = "".join(p.text or "" for p in cell).strip()
            cells.extend([(kind, value if value is not None else text)] * min(repeat, 8))
        rows.extend([cells] * min(repeat_rows, 2))
    return rows


def same15(read, wrote):
    """Equal as far as LibreOffice writes numbers into its files: 15
    significant digits, and at most 20 decimal places."""
    return abs(read - wrote) <= max(1e-14 * max(abs(read), abs(wrote)), 5.000001e-21)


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
    written = {}
    for name in cases:
        scene, binary, model = name[5:].split("-")
        csv_path = os.path.join(scratch, name + ".csv")
        with open(csv_path, "wb") as out:
            subprocess.run([tool, scene, binary, model], stdout=out, check=True)
        with open(csv_path, encoding="utf-8") as f:
            written[name] = [line.rstrip("\n").split(",") for line in f if not line.startswith("#")]
    for locale, profile in (("en_US.UTF-8", "en"), ("cs_CZ.UTF-8", "cs")):
        outdir = os.path.join(scratch, profile)
        env = dict(os.environ, LANG=locale, LC_ALL=locale, HOME=outdir, SAL_USE_VCLPLUGIN="svp")
        # Filter options: separator ',' (44), quote '"' (34), UTF-8 (76),
        # from line 1, column formats left standard, language en-US (1033).
        subprocess.run([soffice, "--headless", f"-env:UserInstallation=file://{outdir}/profile",
                        "--infilter=CSV:44,34,76,1,,1033", "--convert-to", "fods",
                        "--outdir", outdir] + [os.path.join(scratch, n + ".csv") for n in cases],
                       env=env, check=True, stdout=subprocess.DEVNULL, timeout=500)
        for name in cases:
            header, data = written[name][0], written[name][1:]
            rows = [r for r in cells_of(os.path.join(outdir, name + ".fods"))
                    if r and r[0][1] and not r[0][1].startswith("#")]
            if [c[1] for c in rows[0][:3]] != header:
                print(f"FAIL {name} {profile}: header {rows[0][:3]} != {header}")
                failures += 1
            rows = rows[1:]
            if len(rows) != len(data):
                print(f"FAIL {name} {profile}: {len(rows)} rows read, {len(data)} written")
                failures += 1
                continue
            bad = 0
            for i, (line, read) in enumerate(zip(data, rows)):
                for column, text in enumerate(line):
                    if text == "":
                        continue
                    kind, value = read[column] if column < len(read) else (None, None)
                    if kind != "float" or not same15(float(value), float(text)):
                        if bad < 5:
                            print(f"FAIL {name} {profile} row {i} column {column}: "
                                  f"wrote {text}, read {kind} {value}")
                        bad += 1
            failures += bad != 0
            print(f"{name} {profile}: {len(rows)} rows, {bad} cells differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
