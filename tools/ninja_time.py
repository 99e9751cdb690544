#!/usr/bin/env python3
"""Sums a build's step times from its .ninja_log by kind of step.

    tools/ninja_time.py build [build-sanitize ...]

Prints, per build folder, the seconds spent compiling tests, compiling app/'s libraries,
on QML and resource generation and compilation (the application library's own sources
are the compiled views), and on everything else (moc, links, the rest),
with the number of compiled files in each. Only the last run of each step counts, as
ninja records it; a step with several outputs counts once.
"""
import sys
from pathlib import Path


def kind_of(output: str) -> str:
    compiled = output.endswith((".o", ".obj"))
    qml = any(part in output for part in (".qmlcache", ".rcc", "qmltyperegistration",
                                          "qmlcachegen", "_qmlcache", "/.qt/rcc/"))
    if qml or output.endswith((".qrc", ".qmltypes", "_qmlcache_loader.cpp")) \
            or "qmllint" in output:
        return "qml"
    # The application library's own compilations are the compiled views (batched or not)
    # and their registrations, beside one small entry point.
    if compiled and output.startswith("app/CMakeFiles/app.dir/"):
        return "qml"
    if compiled and "_autogen/" in output:
        return "other"
    if compiled and (output.startswith(("tests/", "bench/")) or "/tests/" in output):
        return "tests"
    if compiled and output.startswith("app/"):
        return "app"
    return "other"


def summarise(folder: Path) -> dict:
    log = folder / ".ninja_log"
    lines = log.read_text().splitlines()
    if not lines or not lines[0].startswith("# ninja log"):
        raise SystemExit(f"{log}: not a ninja log")
    # The newest record of each output wins; one step's outputs share start, end and hash.
    latest = {}
    for line in lines[1:]:
        start, end, _mtime, output, cmd_hash = line.split("\t")
        latest[output] = (int(start), int(end), cmd_hash)
    steps = {}
    for output, (start, end, cmd_hash) in latest.items():
        key = (start, end, cmd_hash)
        steps.setdefault(key, []).append(output)
    totals = {k: [0.0, 0] for k in ("tests", "app", "qml", "other")}
    for (start, end, _hash), outputs in steps.items():
        kind = kind_of(min(outputs, key=len))
        totals[kind][0] += (end - start) / 1000.0
        if any(o.endswith((".o", ".obj")) for o in outputs):
            totals[kind][1] += 1
    wall = (max(e for _s, e, _h in latest.values()) - min(s for s, _e, _h in latest.values())) / 1000.0 \
        if latest else 0.0
    return {"totals": totals, "wall": wall}


def main() -> None:
    folders = [Path(a) for a in sys.argv[1:]] or [Path("build")]
    print("| build | compiling tests | compiling `app/` | QML and resources | everything else | total | first to last step |")
    print("|---|---|---|---|---|---|---|")
    for folder in folders:
        s = summarise(folder)
        t = s["totals"]
        total = sum(v[0] for v in t.values())
        print(f"| `{folder.name}` | {t['tests'][0]:,.0f} s over {t['tests'][1]} files "
              f"| {t['app'][0]:,.0f} s over {t['app'][1]} files | {t['qml'][0]:,.0f} s "
              f"| {t['other'][0]:,.0f} s | {total:,.0f} s | {s['wall']:,.0f} s |")


if __name__ == "__main__":
    main()
