#!/usr/bin/env python3
"""The tour's contact sheet and report.

    sheet.py OUT "LANGUAGES" "DEVICES"

OUT holds screens.txt (id:kind:title per line) and one folder LANG-DEVICE per column with
SCREEN.png, SCREEN.check (the screen checks' lines, GL screens only) and the
runs' NAME.failed notes and NAME.log outputs (events that missed are problems). Writes OUT/index.html and OUT/report.txt; exits 1 when anything is
reported.
"""
import html
import os
import sys


def problems_of(folder, screen, kind):
    """The problems of one cell as (check, node, detail) triples."""
    found = []
    png = os.path.join(folder, screen + ".png")
    if not os.path.isfile(png) or os.path.getsize(png) == 0:
        found.append(("not_taken", "-", "no picture was written"))
    if kind == "gl":
        check = os.path.join(folder, screen + ".check")
        if not os.path.isfile(check):
            found.append(("not_checked", "-", "the screen checks wrote nothing"))
        else:
            with open(check, encoding="utf-8", errors="replace") as f:
                for line in f:
                    line = line.rstrip("\n")
                    if not line.strip():
                        continue
                    parts = line.split("\t", 2)
                    while len(parts) < 3:
                        parts.append("")
                    found.append(tuple(parts))
    return found


def main():
    out = sys.argv[1]
    languages = sys.argv[2].split()
    devices = [d.split(":")[0] for d in sys.argv[3].split()]
    with open(os.path.join(out, "screens.txt"), encoding="utf-8") as f:
        screens = [line.rstrip("\n").split(":", 2) for line in f if line.strip()]
    columns = [(language, device) for language in languages for device in devices]

    report = []
    cells = {}
    failed_runs = []
    for language, device in columns:
        folder = os.path.join(out, f"{language}-{device}")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if name.endswith(".failed"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    failed_runs.append(f"run\t{language}\t{device}\tfailed\t{name[:-7]}\t{f.read().strip()}")
            elif name.endswith(".log"):
                # An event that found no target or no dialog: the screens after it are not
                # the ones the tour means.
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        if line.startswith("launcher: event of line"):
                            failed_runs.append(f"run\t{language}\t{device}\tscript\t{name[:-4]}\t{line.strip()}")
        for screen, kind, title in screens:
            found = problems_of(folder, screen, kind)
            cells[(screen, language, device)] = found
            for check, node, detail in found:
                report.append(f"{screen}\t{language}\t{device}\t{check}\t{node}\t{detail}")

    bad_cells = sum(1 for found in cells.values() if found)
    lines = report + failed_runs
    summary = (f"tour: {len(report)} problems on {bad_cells} of {len(cells)} screens "
               f"({len(screens)} screens x {len(languages)} languages x {len(devices)} devices)")
    if failed_runs:
        summary += f", {len(failed_runs)} problems of the runs"
    with open(os.path.join(out, "report.txt"), "w", encoding="utf-8") as f:
        for line in lines:
            f.write(line + "\n")
        f.write(summary + "\n")

    page = ["<!DOCTYPE html>", "<html><head><meta charset=\"utf-8\"><title>Ladybug Brain: the tour</title>",
            "<style>",
            "body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}",
            "th,td{border:1px solid #ccc;padding:4px;vertical-align:top;text-align:center}",
            "th.screen{text-align:left;max-width:9em}td img{width:120px;display:block;margin:auto}",
            "td.bad{background:#fde8e8}ul{margin:4px 0;padding-left:1.2em;text-align:left;",
            "font-size:11px;max-width:16em;word-break:break-word}",
            "</style></head><body>",
            f"<h1>The tour</h1><p>{html.escape(summary)} &mdash; <a href=\"report.txt\">report.txt</a></p>",
            "<table><tr><th></th>"]
    for language, device in columns:
        page.append(f"<th>{html.escape(language)}<br>{html.escape(device)}</th>")
    page.append("</tr>")
    for screen, kind, title in screens:
        page.append(f"<tr><th class=\"screen\">{html.escape(title)}<br><small>{html.escape(screen)}</small></th>")
        for language, device in columns:
            found = cells[(screen, language, device)]
            href = html.escape(f"{language}-{device}/{screen}.png")
            cls = " class=\"bad\"" if found else ""
            page.append(f"<td{cls}><a href=\"{href}\"><img src=\"{href}\" alt=\"{html.escape(screen)}\" loading=\"lazy\"></a>")
            if found:
                page.append("<ul>")
                for check, node, detail in found:
                    page.append(f"<li><b>{html.escape(check)}</b> {html.escape(node)}: {html.escape(detail)}</li>")
                page.append("</ul>")
            page.append("</td>")
        page.append("</tr>")
    page.append("</table></body></html>")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
