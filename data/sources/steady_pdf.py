#!/usr/bin/env python3
"""Makes a PDF written by LibreOffice the same from run to run: the creation time, the file
identifier and the office's own checksum are the only parts that change, so they are replaced
in place by values of the same length (a fixed date; a digest of the rest of the file), which
keeps every byte offset valid.

Usage: steady_pdf.py FILE.pdf...
"""
import hashlib
import re
import sys

DATE = re.compile(rb"/CreationDate\(D:[0-9]{14}[^)]*\)")
CHECKSUM = re.compile(rb"/DocChecksum /([0-9A-Fa-f]+)")
IDENT = re.compile(rb"/ID\s*\[\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\]")


def steady(data):
    def date(m):
        fixed = b"/CreationDate(D:20250101000000"
        return fixed + m.group(0)[len(fixed):]

    data = DATE.sub(date, data)
    blank = CHECKSUM.sub(b"", IDENT.sub(b"", data))
    digest = hashlib.md5(blank).hexdigest().upper().encode()
    data = CHECKSUM.sub(lambda m: b"/DocChecksum /" + digest[: len(m.group(1))], data)

    def ident(m):
        whole = m.group(0)
        return whole.replace(m.group(1), digest[: len(m.group(1))]).replace(
            m.group(2), digest[: len(m.group(2))])

    return IDENT.sub(ident, data)


def main():
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        fixed = steady(data)
        assert len(fixed) == len(data)
        with open(path, "wb") as f:
            f.write(fixed)


if __name__ == "__main__":
    main()
