#!/usr/bin/env python3
"""Checks the translation table resources/localized_texts/LStrings.xml.

Run from anywhere: python3 tools/check_lstrings.py [--xml FILE] [--header FILE] [--lengths]
Exits 1 and lists every problem when the table is not fit to ship:
  - not well-formed, or not <stringresources><strings><string id=...> as the game reads it;
  - a duplicate id, an id that is neither a key of LString.h nor a known run-time key,
    or a key of LString.h without an entry;
  - one of the seven languages missing or empty;
  - placeholders ("[X]"), rich-text tags or "\\n" breaks that differ from the English text;
  - a translation that is a copy of the English text and not on the allow-list below;
  - Cyrillic outside Russian, or a Russian text without Cyrillic.
--lengths also lists translations of short labels that run much longer than the English.
"""

import argparse
import collections
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

LANGS = ["en", "de", "es", "fr", "it", "pt", "ru"]
IGNORED_LANGS = {"sk", "chn", "chns"}  # may be present; the game does not load them

# Keys the screens build at run time ("INFO_" + bonus flag name on the deal cards) that have
# no LString constant.
RUNTIME_KEYS = {"INFO_QP_BONUS", "INFO_SPECIAL_OFFER"}

# Texts that really are the same word as in English: tennis terms taken over as they are,
# place names spelled alike, and product-like model names kept as brands.
SAME_AS_ENGLISH = {
    "ROUND_FINAL": {"es", "pt"},  # "Final"
    "POINTS": {"fr"},
    "NAME": {"de"},
    "ENDURANCE": {"fr"},
    "TRAINING": {"de"},
    "GAIN": {"fr"},
    "TOTAL_ACES": {"fr", "pt"},
    "CAREER_ACES": {"fr", "pt"},
    "QUICKPLAY_ACES": {"fr", "pt"},
    "BONUS": {"de", "fr", "it"},
    "GRAND_SLAM": {"de", "es", "pt"},
    "GAMES": {"pt"},
    "SETS": {"es", "fr", "pt"},
    "GENERAL": {"es"},
    "PAUSE": {"de", "fr"},
    "SHOP": {"de"},
    "SURFACE": {"fr"},
    "LOCATION_AUS": {"es", "it"},
    "LOCATION_FR": {"fr"},
    "POINT": {"fr"},
    "GAME": {"it", "pt"},
    "SET": {"es", "fr", "it", "pt"},
    "OUT": {"fr"},
    "MINUTES": {"fr"},
    "NO": {"es", "it"},
    # racket model names
    "CYBER": {"de", "fr", "it"},
    "CARBON": {"de"},
    "SONIC": {"de"},
    "SMART": {"de"},
    "SLAM": {"de", "es", "it", "pt"},
    "FLUX": {"de", "fr"},
    "AEGIS": {"de"},
}

TAG = re.compile(r"<[^<>]*>")
KNOWN_TAG = re.compile(
    r"</?b>|</?u>|<br>|<sprite=\d+>|<font-weight=\d{3}>|</font-weight>"
    r"|<color=#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})>|</color>")
PLACEHOLDER = re.compile(r"\[[A-Z]\]")
CYRILLIC = re.compile(r"[\u0400-\u04FF]")
CONSTANT = re.compile(r'static\s+constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]*)"\s*;')


def read_keys(header):
    keys = [value for _, value in CONSTANT.findall(header.read_text(encoding="utf-8"))]
    if not keys:
        sys.exit(f"{header}: no LString constants found")
    return keys


def markup(text):
    """Everything a translation has to carry over unchanged, in a comparable form."""
    return (collections.Counter(PLACEHOLDER.findall(text)),
            collections.Counter(TAG.findall(text)),
            text.count("\\n"))


def check(xml_path, header_path, show_lengths):
    problems, notes = [], []
    keys = read_keys(header_path)
    try:
        root = ET.parse(xml_path).getroot()
    except ET.ParseError as err:
        return [f"{xml_path}: not well-formed: {err}"], notes

    if root.tag != "stringresources":
        problems.append(f"root element is <{root.tag}>, expected <stringresources>")
    containers = root.findall("strings")
    if len(containers) != 1:
        problems.append(f"expected one <strings> element, found {len(containers)}")
    nodes = [n for c in containers for n in c]

    table = {}
    for node in nodes:
        if node.tag != "string":
            problems.append(f"unexpected element <{node.tag}> in <strings>")
            continue
        key = node.get("id")
        if not key:
            problems.append("a <string> without id")
            continue
        if key in table:
            problems.append(f"{key}: duplicate id")
            continue
        texts = {}
        for child in node:
            if child.tag in IGNORED_LANGS:
                continue
            if child.tag not in LANGS:
                problems.append(f"{key}: unknown language element <{child.tag}>")
            elif child.tag in texts:
                problems.append(f"{key}: <{child.tag}> given twice")
            elif len(child):
                problems.append(f"{key}/{child.tag}: holds elements; write tags as &lt;b&gt;")
            else:
                texts[child.tag] = child.text or ""
        table[key] = texts

    for key in keys:
        if key not in table:
            problems.append(f"{key}: key of LString has no entry")
    for key in table:
        if key not in keys and key not in RUNTIME_KEYS:
            problems.append(f"{key}: neither an LString key nor a known run-time key")
        elif key in RUNTIME_KEYS:
            notes.append(f"run-time key {key}")

    for key, texts in table.items():
        allowed = SAME_AS_ENGLISH.get(key, set())
        en = texts.get("en", "")
        for lang in LANGS:
            text = texts.get(lang)
            where = f"{key}/{lang}"
            if text is None:
                problems.append(f"{where}: missing")
                continue
            if not text.strip():
                problems.append(f"{where}: empty")
                continue
            if text != text.strip():
                problems.append(f"{where}: leading or trailing blanks")
            for tag in TAG.findall(text):
                if not KNOWN_TAG.fullmatch(tag):
                    problems.append(f"{where}: unknown tag {tag}")
            if "<" in TAG.sub("", text) or ">" in TAG.sub("", text):
                problems.append(f"{where}: stray < or >")
            if key == "lang_id":
                if text != lang:
                    problems.append(f"{where}: should be the language code {lang!r}")
                continue
            if lang == "ru":
                if not CYRILLIC.search(text):
                    problems.append(f"{where}: no Cyrillic letters")
            elif CYRILLIC.search(text):
                problems.append(f"{where}: Cyrillic letters outside Russian")
            if lang == "en":
                continue
            if markup(text) != markup(en):
                problems.append(f"{where}: placeholders, tags or breaks differ from English")
            if text == en and lang not in allowed:
                problems.append(f"{where}: same as English ({text!r}); translate or allow-list")
            if text != en and lang in allowed:
                problems.append(f"{where}: allow-listed but differs from English; drop it")
            if show_lengths and len(en) <= 16 and len(text) > max(24, 2.2 * len(en)):
                notes.append(f"long label {where}: {text!r} for {en!r}")
    for key in SAME_AS_ENGLISH:
        if key not in table:
            problems.append(f"{key}: allow-listed but not in the table")
    notes.append(f"{len(table)} entries, {len(keys)} LString keys")
    return problems, notes


def main():
    repo = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--xml", type=pathlib.Path,
                        default=repo / "resources/localized_texts/LStrings.xml")
    parser.add_argument("--header", type=pathlib.Path,
                        default=repo / "game/localization/LString.h")
    parser.add_argument("--lengths", action="store_true",
                        help="also list long translations of short labels")
    args = parser.parse_args()
    problems, notes = check(args.xml, args.header, args.lengths)
    for note in notes:
        print(note)
    for problem in problems:
        print("error:", problem)
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print("LStrings.xml is clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
