#!/usr/bin/python3
"""The Catalan of the teachers' pack (the text sources of the data folder and the notes of the
workbooks) and of the programs' captions and help, spelt by hunspell's Catalan dictionary. A
word the dictionary does not know must be in data/sources/words.txt, the list of accepted terms
(names, symbols, units, menu captions of the office); anything else fails the run.

Usage: check_spelling.py SOURCE_FOLDER
"""
import ast
import ctypes
import re
import sys
from pathlib import Path

DICTIONARY = Path("/usr/share/hunspell/ca_ES")
# A word of two letters or more: letters, the middle dot of l·l, apostrophes and hyphens
# inside; not the letters of a symbol glued to a number (2n-3r) or a product (P·V).
LETTER = r"[A-Za-zÀ-ÖØ-öø-ÿ]"
WORD = re.compile(rf"(?<![\w·]){LETTER}(?:{LETTER}|(?<=[lL])·(?=[lL])|['’-](?={LETTER}))+(?![\w·])")
C_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def speller():
    lib = ctypes.CDLL("libhunspell-1.7.so.0")
    lib.Hunspell_create.restype = ctypes.c_void_p
    lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    handle = lib.Hunspell_create(bytes(DICTIONARY.with_suffix(".aff")),
                                 bytes(DICTIONARY.with_suffix(".dic")))

    def known(word):
        if lib.Hunspell_spell(handle, word.encode()):
            return True
        # Compounds of names, like Boyle-Mariotte, are known when each part is.
        parts = word.split("-")
        return len(parts) > 1 and all(p and lib.Hunspell_spell(handle, p.encode()) for p in parts)

    return known


def markup_text(path):
    """The prose of a .txt or .slides source: picture lines give nothing, chart lines their
    title and axis names."""
    lines = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("[imatge"):
            continue
        if line.startswith("[gràfica"):
            line = " ".join(line.strip("[]").split("|")[1:4])
        lines.append(line)
    return "\n".join(lines)


def python_text(path):
    """The workbooks' own texts: string constants with a space and no formula or markup."""
    texts = []
    tree = ast.parse(path.read_text(encoding="utf-8"))
    docstrings = {id(n.value) for n in ast.walk(tree)
                  if isinstance(n, ast.Expr) and isinstance(n.value, ast.Constant)}
    for node in ast.walk(tree):
        if (isinstance(node, ast.Constant) and isinstance(node.value, str)
                and id(node) not in docstrings):
            s = node.value
            if " " in s and not re.search(r"[(){}<>=;$]|\\n", s) and not s.startswith("#"):
                texts.append(s)
    return "\n".join(texts)


def c_text(path):
    """The string literals of a C++ source, outside comments and #include lines."""
    source = path.read_text(encoding="utf-8")
    source = re.sub(r"//[^\n]*|/\*.*?\*/|#include[^\n]*", "", source, flags=re.S)
    # "&" marks a menu's access key inside the word.
    return "\n".join(m.group(1).replace("\\n", " ").replace("\\\"", '"').replace("&", "")
                      for m in C_STRING.finditer(source))


def texts(root):
    sources = root / "data" / "sources"
    for path in sorted(sources.glob("*.txt")) + sorted(sources.glob("*.slides")):
        if path.name != "words.txt":
            yield path, markup_text(path)
    yield sources / "workbooks.py", python_text(sources / "workbooks.py")
    for name in ("lab/captions.h", "launcher/captions.h", "lab/office/help_text.cpp"):
        yield root / name, c_text(root / name)


def accepted(root):
    words = set()
    for line in (root / "data" / "sources" / "words.txt").read_text(encoding="utf-8").splitlines():
        line = line.split("#")[0].strip()
        if line:
            words.add(line)
    return words


def main():
    root = Path(sys.argv[1]).resolve()
    known = speller()
    allowed = accepted(root)
    unknown = {}
    for path, text in texts(root):
        for word in WORD.findall(text):
            if word in allowed or known(word):
                continue
            unknown.setdefault(word, set()).add(path.relative_to(root).as_posix())
    for word in sorted(unknown):
        print(f"{word}\t{', '.join(sorted(unknown[word]))}")
    if unknown:
        print(f"{len(unknown)} words the Catalan dictionary does not know: mend them, or add "
              "accepted terms to data/sources/words.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
