#!/usr/bin/env python3
"""Rasterises the game's art into the build's generated-assets folder.

    build_art.py --assets ASSETS_DIR --out OUT_DIR [--svg-dir DIR] [--jobs N]

Every sprite of ASSETS_DIR/Sprites/placeholders.json gets a PNG at OUT_DIR/<path>.png: from its
hand-drawn SVG at ASSETS_DIR/Art/<path>.svg when there is one, else from the template of its kind
(tools/art/templates.py, coloured from its name). SVGs under ASSETS_DIR/Art that the list does not
name (backgrounds, the logo) are rasterised too. A frame ("panel") gets its 9-slice sidecar
"<path>.png.json"; an Art SVG may bring its own sidecar beside it ("<path>.png.json").

Work is incremental: a generated SVG is rewritten only when its text changes, and a PNG is drawn
again only when its SVG is newer, so a build with nothing changed costs a directory walk. The
drawing runs rsvg-convert (Debian librsvg2-bin) in parallel. Exit 0 on success, 1 when a sprite
cannot be drawn or the list cannot be read, 2 on a usage error.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import templates  # noqa: E402
from build_outputs import write_if_changed  # noqa: E402

KINDS = ("enemy", "hero", "currency", "panel", "icon")


def is_safe(path):
    if not path or path.startswith("/") or "\\" in path or ":" in path:
        return False
    return all(seg not in (".", "..") for seg in path.split("/"))


def names_in(folder):
    try:
        files = sorted(os.listdir(folder))
    except OSError:
        return []
    out = []
    for f in files:
        if f.startswith(".") or not os.path.isfile(os.path.join(folder, f)):
            continue
        name = f.split(".", 1)[0]
        if name not in out:
            out.append(name)
    return sorted(out)


def read_list(assets):
    """[(path, kind, info)] in file order, each path once; info carries table facts (enemy type)."""
    with open(os.path.join(assets, "Sprites", "placeholders.json"), encoding="utf-8") as f:
        doc = json.load(f)
    entries, seen = [], set()

    def add(path, kind):
        if not is_safe(path):
            raise ValueError("refused path \"%s\"" % path)
        if path not in seen:
            seen.add(path)
            entries.append((path, kind))

    for group in doc["groups"]:
        kind = group["kind"]
        if kind not in KINDS:
            raise ValueError("unknown kind \"%s\"" % kind)
        for p in group.get("paths", []):
            add(p, kind)
        for fam in group.get("families", []):
            pattern = fam["path"]
            if "{id}" not in pattern:
                raise ValueError("family \"%s\" has no {id}" % pattern)
            ids = [str(i) for i in fam.get("ids", [])]
            if "over" in fam:
                if not is_safe(fam["over"]):
                    raise ValueError("refused folder \"%s\"" % fam["over"])
                ids += names_in(os.path.join(assets, fam["over"]))
            for i in ids:
                add(pattern.replace("{id}", i, 1), kind)
    return entries


def enemy_types(assets):
    """enemyID -> (enemyType, race, English name) of the shipped enemy records: the type 1 normal, 2
    elite, 3-4 boss; the race the record's typeName (1 Void, 2 Nature, ... 10 Demon, 11 Stella; 0
    none); the name the record's enemyName key reads in English ("" without one), which says what
    the kind is and so which silhouette it wears."""
    folder = os.path.join(assets, "ScriptableObjects", "EnemyData")
    try:
        with open(os.path.join(assets, "Localization", "LocalizationTables", "en.json"), encoding="utf-8") as f:
            english = json.load(f)
    except (OSError, ValueError):
        english = {}
    texts = english.get("entries", {}) if isinstance(english, dict) else {}
    out = {}
    for name in names_in(folder):
        try:
            with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
                rec = json.load(f)
            title = texts.get(str(rec.get("enemyName", "")), "")
            title = title if isinstance(title, str) else ""
            out[str(rec.get("enemyID", name))] = (int(rec.get("enemyType", 1)), int(rec.get("typeName", 0)), title)
        except (OSError, ValueError, TypeError):
            continue
    return out


def newer(src, dst):
    try:
        return os.path.getmtime(src) > os.path.getmtime(dst)
    except OSError:
        return True


def rasterise(rsvg, svg, png):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    tmp = png + ".tmp.png"
    r = subprocess.run([rsvg, "-f", "png", "-o", tmp, svg], capture_output=True, text=True)
    if r.returncode != 0:
        return "%s: %s" % (svg, r.stderr.strip() or "rsvg-convert failed")
    os.replace(tmp, png)
    return None


def main():
    ap = argparse.ArgumentParser(add_help=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--svg-dir")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    try:
        args = ap.parse_args()
    except SystemExit:
        return 2
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        print("build_art: rsvg-convert not found (install librsvg2-bin: scripts/setup-deps.sh)", file=sys.stderr)
        return 1
    assets, out = os.path.abspath(args.assets), os.path.abspath(args.out)
    svg_dir = os.path.abspath(args.svg_dir or os.path.join(out, "..", "art_svg"))
    art = os.path.join(assets, "Art")
    try:
        entries = read_list(assets)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("build_art: Sprites/placeholders.json: %s" % e, file=sys.stderr)
        return 1
    types = enemy_types(assets)

    jobs = []  # (svg, png)
    listed = set()
    for path, kind in entries:
        listed.add(path)
        png = os.path.join(out, path + ".png")
        hand = os.path.join(art, path + ".svg")
        if os.path.isfile(hand):
            svg = hand
        else:
            svg = os.path.join(svg_dir, path + ".svg")
            write_if_changed(svg, templates.draw(path, kind, types))
        if templates.is_frame(path, kind):
            write_if_changed(png + ".json", json.dumps({"border": [templates.PANEL_BORDER] * 4}) + "\n")
        elif os.path.isfile(png + ".json") and not os.path.isfile(os.path.join(art, path + ".png.json")):
            os.remove(png + ".json")  # a sidecar left from when this sprite was drawn as a frame
        jobs.append((svg, png))
    for root, _, files in os.walk(art):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            rel = os.path.relpath(os.path.join(root, f), art)[:-4].replace(os.sep, "/")
            if rel in listed:
                continue
            jobs.append((os.path.join(root, f), os.path.join(out, rel + ".png")))
    # Sidecars that ship beside hand-drawn art.
    for root, _, files in os.walk(art):
        for f in files:
            if f.endswith(".png.json"):
                rel = os.path.relpath(os.path.join(root, f), art)
                with open(os.path.join(root, f), encoding="utf-8") as src:
                    write_if_changed(os.path.join(out, rel), src.read())

    todo = [(s, p) for s, p in jobs if newer(s, p)]
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for err in pool.map(lambda j: rasterise(rsvg, *j), todo):
            if err:
                errors.append(err)
    for e in errors:
        print("build_art: %s" % e, file=sys.stderr)
    print("build_art: %d sprites, %d drawn" % (len(jobs), len(todo) - len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
