"""What the content writers share: the assets root, the text collector and the JSON writers."""
import json
import os
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TEXTS = {"en": {}, "ko": {}}


def text(key, en, ko):
    TEXTS["en"][key] = en
    TEXTS["ko"][key] = ko
    return key


def write_json(rel, value):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_table(name, rows):
    """A table text of assets/JsonFiles: {"datas":[...]} with one row a line."""
    path = os.path.join(ROOT, "JsonFiles", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas":[\n')
        f.write(",\n".join(json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]}\n")


def write_assets(folder, named_rows):
    path = os.path.join(ROOT, "ScriptableObjects", folder)
    shutil.rmtree(path, ignore_errors=True)
    for name, row in named_rows:
        write_json(os.path.join("ScriptableObjects", folder, str(name) + ".json"), row)


def write_texts(keep_existing=lambda key: False):
    """Merges the collected texts into the shipped tables; a key for which keep_existing holds
    keeps the value a table already has."""
    for locale in ("en", "ko"):
        path = os.path.join(ROOT, "Localization", "LocalizationTables", locale + ".json")
        with open(path, encoding="utf-8-sig") as f:
            table = json.load(f)
        for key, value in TEXTS[locale].items():
            if keep_existing(key):
                table["entries"].setdefault(key, value)
            else:
                table["entries"][key] = value
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")
