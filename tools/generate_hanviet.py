#!/usr/bin/env python3
"""Builds assets/hanviet/hanviet.tsv, one Sino-Vietnamese reading per Han character.

The readings come from the Han-Viet input method of Debian's m17n-db package
(/usr/share/m17n/vi-han.mim, LGPL-2.1): each entry there is a reading in Telex
spelling ("thuyr") followed by its characters, most frequent first. A character
listed under several readings gets the one under which it stands earliest (ties: see
choose()). Characters the table lacks take the first kVietnamese reading of Unihan
(Debian's unicode-data package, Unihan_Readings.txt, plain or bz2-compressed), which
also gives the Mandarin and Vietnamese readings ties are broken with.

Readings are written in lower case, the tone mark placed as the rest of the table
has it: on the marked vowel (â ă ê ô ơ, ơ of ươ), on the last vowel before a final
consonant, on the second vowel of open oa, oe and uy ("hoà", "thuỷ"), on the middle
one of three, else on the first ("ái", "cửa").

Usage: tools/generate_hanviet.py [vi-han.mim] [Unihan_Readings.txt[.bz2]] [output.tsv]
       tools/generate_hanviet.py --check   (decodes the sample spellings and exits)
"""

import bz2
import pathlib
import re
import sys
import unicodedata

DEFAULT_MIM = "/usr/share/m17n/vi-han.mim"
DEFAULT_UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets/hanviet/hanviet.tsv"

TONES = {
    "s": "\u0301",  # sắc
    "f": "\u0300",  # huyền
    "r": "\u0309",  # hỏi
    "x": "\u0303",  # ngã
    "j": "\u0323",  # nặng
}
# Telex letter pairs, read left to right; a "w" left over stands for ư.
PAIRS = {"dd": "đ", "aa": "â", "aw": "ă", "ee": "ê", "oo": "ô", "ow": "ơ", "uw": "ư"}
VOWELS = set("aăâeêioôơuưy")
MARKED = set("ăâêôơư")
# Open two-vowel rhymes whose tone stands on the second vowel.
SECOND_VOWEL = {"oa", "oe", "uy"}


def telex_letters(spelling):
    out = []
    i = 0
    while i < len(spelling):
        pair = spelling[i:i + 2]
        if pair in PAIRS:
            out.append(PAIRS[pair])
            i += 2
        elif spelling[i] == "w":
            out.append("ư")
            i += 1
        else:
            out.append(spelling[i])
            i += 1
    return "".join(out)


def tone_position(letters):
    """The index of the letter that carries the tone, or None without a vowel."""
    start = 0
    # The u of qu and the i of gi before another vowel belong to the initial.
    if letters.startswith("qu"):
        start = 2
    elif letters.startswith("gi") and len(letters) > 2 and letters[2] in VOWELS:
        start = 2
    first = next((i for i in range(start, len(letters)) if letters[i] in VOWELS), None)
    if first is None:
        return None
    end = first
    while end < len(letters) and letters[end] in VOWELS:
        end += 1
    nucleus = letters[first:end]
    closed = end < len(letters)
    if "ươ" in nucleus:
        return first + nucleus.index("ươ") + 1
    marked = [i for i, c in enumerate(nucleus) if c in MARKED]
    if marked:
        return first + marked[-1]
    if len(nucleus) == 1:
        return first
    if closed:
        return end - 1
    if len(nucleus) >= 3:
        return first + 1
    if nucleus in SECOND_VOWEL:
        return first + 1
    return first


def decode_telex(spelling):
    """The reading of a Telex spelling ("thuyr" -> "thuỷ"); None when it is not one."""
    if not re.fullmatch(r"[a-z]+", spelling):
        return None
    tone = ""
    if spelling[-1] in TONES:
        tone = TONES[spelling[-1]]
        spelling = spelling[:-1]
    letters = telex_letters(spelling)
    at = tone_position(letters)
    if at is None:
        return None
    return unicodedata.normalize("NFC", letters[:at + 1] + tone + letters[at + 1:])


def is_ideograph(c):
    code = ord(c)
    return (0x3400 <= code <= 0x4DBF or 0x4E00 <= code <= 0x9FFF or
            0xF900 <= code <= 0xFAFF or 0x20000 <= code <= 0x2FA1F)


def tone_of(reading):
    """The Telex tone letter of a reading, "" for the level tone."""
    marks = unicodedata.normalize("NFD", reading)
    return next((t for t, mark in TONES.items() if mark in marks), "")


def mandarin_tone(pinyin):
    """1 to 4 for a pinyin syllable with its tone mark, 0 without one."""
    marks = unicodedata.normalize("NFD", pinyin)
    return next((n for n, mark in enumerate("\u0304\u0301\u030c\u0300", 1) if mark in marks), 0)


# The Vietnamese tones that go back to the same Middle Chinese tone as a Mandarin one.
# Checked syllables (ending in p, t, c, ch) agree with any Mandarin tone: Mandarin
# scattered them over all four.
AGREEING_TONES = {1: {""}, 2: {"f"}, 3: {"r", "x"}, 4: {"s", "j", "x"}}


def tone_agrees(reading, pinyin):
    tone = mandarin_tone(pinyin)
    return (tone == 0 or re.search(r"(p|t|c|ch)$", reading) is not None or
            tone_of(reading) in AGREEING_TONES[tone])


def y_spelling(reading):
    """The spelling with a final y of a reading that ends in i ("lí" -> "lý")."""
    return unicodedata.normalize(
        "NFC", re.sub("i(?=[\u0300\u0301\u0303\u0309\u0323]?$)", "y",
                      unicodedata.normalize("NFD", reading)))


def choose(candidates, pinyin, unihan):
    """The reading of a character from its (position, entry index, reading, list length).

    The one under which it is listed earliest. The table lists the most frequent
    characters of several readings first, so ties are common; they go, in turn, to the
    reading whose tone agrees with the character's Mandarin one, to the y spelling of a
    syllable listed with both i and y ("lý", as the rest of the table spells it), to a
    reading Unihan gives the character too, to the reading with fewer characters, and
    last to the reading that comes first in the table.
    """
    earliest = min(c[0] for c in candidates)
    tied = [c for c in candidates if c[0] == earliest]
    readings = {c[2] for c in tied}

    def key(c):
        position, index, reading, length = c
        return (not tone_agrees(reading, pinyin),
                y_spelling(reading) != reading and y_spelling(reading) in readings,
                reading not in unihan, length, index)

    return min(tied, key=key)[2]


def mim_candidates(text):
    """For each character, where the table lists it: (position, entry index, reading,
    number of characters of the entry)."""
    entry = re.compile(r'^\s*\("([a-z]+)"\s+\("([^"]*)"\)\)+\s*$')
    found = {}
    index = 0
    for line in text.splitlines():
        m = entry.match(line)
        if not m:
            continue
        reading = decode_telex(m.group(1))
        if reading is None:
            continue
        characters = [c for c in m.group(2) if is_ideograph(c)]
        for position, c in enumerate(characters):
            found.setdefault(ord(c), []).append((position, index, reading, len(characters)))
        index += 1
    return found


def open_unihan(path):
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    return open(path, encoding="utf-8")


def unihan_fields(lines):
    """Each character's kVietnamese readings (lower case) and first kMandarin reading."""
    vietnamese, mandarin = {}, {}
    for line in lines:
        if line.startswith("#"):
            continue
        parts = line.rstrip("\n").split("\t", 2)
        if len(parts) < 3 or not parts[2].split():
            continue
        code = int(parts[0][2:], 16)
        if parts[1] == "kVietnamese":
            vietnamese[code] = [unicodedata.normalize("NFC", r.lower()) for r in parts[2].split()]
        elif parts[1] == "kMandarin":
            mandarin[code] = parts[2].split()[0]
    return vietnamese, mandarin


SAMPLES = {
    "thuyr": "thuỷ", "ais": "ái", "nieen": "niên", "haor": "hảo", "lys": "lý",
    "vux": "vũ", "xuaan": "xuân", "thuyeets": "thuyết", "caos": "cáo", "hoaf": "hoà",
    "hoaif": "hoài", "thwowngf": "thường", "giaf": "già", "gif": "gì", "quas": "quá",
    "nghiax": "nghĩa", "thwaf": "thừa", "ddaij": "đại", "quyeenf": "quyền",
    "khuyeen": "khuyên", "giowis": "giới", "hueej": "huệ", "tuyr": "tuỷ",
}


def check():
    wrong = {s: decode_telex(s) for s, r in SAMPLES.items() if decode_telex(s) != r}
    for spelling, got in wrong.items():
        print(f"{spelling}: {got!r}, expected {SAMPLES[spelling]!r}")
    return not wrong


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(0 if check() else 1)
    mim = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_MIM
    unihan = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_UNIHAN
    output = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else DEFAULT_OUTPUT
    if not check():
        sys.exit("the Telex decoding is wrong")
    with open(mim, encoding="utf-8") as source:
        candidates = mim_candidates(source.read())
    if not candidates:
        sys.exit("no readings found in " + mim)
    with open_unihan(unihan) as lines:
        vietnamese, mandarin = unihan_fields(lines)
    table = {code: readings[0] for code, readings in vietnamese.items()}
    for code, found in candidates.items():
        table[code] = choose(found, mandarin.get(code, ""), vietnamese.get(code, []))
    output.parent.mkdir(parents=True, exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for code in sorted(table):
            out.write(f"{chr(code)}\t{table[code]}\n")
    print(f"{len(table)} readings written to {output}: {len(candidates)} from {mim}, "
          f"{len(table) - len(candidates)} from {unihan}")


if __name__ == "__main__":
    main()
