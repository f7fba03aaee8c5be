#!/usr/bin/env python3
"""Prints a Windows program's version information, one item a line.

Reads one VERSIONINFO resource as the program holds it (RT_VERSION, e.g.
`wrestool -x --raw --type=16 merge-demo.exe`, with --language=ID where
there is one for each language), checks its structure the way
Windows reads it (the lengths, the alignment, the fixed part's signature,
the string tables' keys) and prints

    file version: 1.0.0.0
    product version: 1.0.0.0
    file flags: 0x0
    file os: 0x40004
    file type: 0x1
    translation: 0419 1200
    041904B0 FileDescription: ...

the translations in their order and each table's strings in theirs. Exits 1,
with the reason, when the resource is not well formed. Standard library only.

    tools/version-info.py RESOURCE
"""

import struct
import sys

SIGNATURE = 0xFEEF04BD


class Malformed(Exception):
    pass


def align(offset):
    return (offset + 3) & ~3


def node(data, offset, end):
    """One block: (key, value type, value bytes, children's start, its end)."""
    if offset + 6 > end:
        raise Malformed(f"a block at {offset} runs past its parent's end {end}")
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    block_end = offset + length
    if length < 6 or block_end > end:
        raise Malformed(f"the block at {offset} has the length {length}, beyond {end}")
    if kind not in (0, 1):
        raise Malformed(f"the block at {offset} has the type {kind}")
    key_end = offset + 6
    while True:
        if key_end + 2 > block_end:
            raise Malformed(f"the key of the block at {offset} has no end")
        if data[key_end:key_end + 2] == b"\0\0":
            break
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    # Text values count UTF-16 units, binary ones bytes.
    value_size = value_length * 2 if kind == 1 else value_length
    if value_start + value_size > block_end:
        raise Malformed(f"the value of {key!r} runs past its block")
    value = data[value_start:value_start + value_size]
    return key, kind, value, align(value_start + value_size), block_end


def children(data, start, end):
    offset = start
    while offset < end:
        yield node(data, offset, end)
        offset = align(offset + struct.unpack_from("<H", data, offset)[0])


def version(high, low):
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def read(data):
    lines = []
    key, kind, value, start, end = node(data, 0, len(data))
    if align(end) < len(data):
        raise Malformed(f"{len(data) - end} bytes follow the resource (more than one?)")
    if key != "VS_VERSION_INFO" or kind != 0 or len(value) != 52:
        raise Malformed(f"the root is {key!r} with a value of {len(value)} bytes")
    fields = struct.unpack("<13I", value)
    # (Its structure's version, fields[1], is 1.0 from windres and 0 from
    # NSIS; Windows reads both.)
    if fields[0] != SIGNATURE:
        raise Malformed(f"the fixed part's signature is {fields[0]:#x}")
    lines.append(f"file version: {version(fields[2], fields[3])}")
    lines.append(f"product version: {version(fields[4], fields[5])}")
    lines.append(f"file flags: {fields[7] & fields[6]:#x}")
    lines.append(f"file os: {fields[8]:#x}")
    lines.append(f"file type: {fields[9]:#x}")
    tables = []
    for key, kind, value, first, last in children(data, start, end):
        if key == "VarFileInfo":
            for name, _, pairs, _, _ in children(data, first, last):
                if name != "Translation" or len(pairs) % 4:
                    raise Malformed(f"VarFileInfo holds {name!r} of {len(pairs)} bytes")
                for language, code_page in struct.iter_unpack("<HH", pairs):
                    lines.append(f"translation: {language:04X} {code_page}")
        elif key == "StringFileInfo":
            for table, _, _, table_first, table_last in children(data, first, last):
                if len(table) != 8 or any(c not in "0123456789ABCDEFabcdef" for c in table):
                    raise Malformed(f"a string table is named {table!r}")
                for name, text_kind, text, _, _ in children(data, table_first, table_last):
                    if text_kind != 1 or not text.endswith(b"\0\0"):
                        raise Malformed(f"{table} {name} is not a text ended by a null")
                    tables.append(f"{table.upper()} {name}: {text[:-2].decode('utf-16-le')}")
        else:
            raise Malformed(f"the resource holds a block {key!r}")
    return lines + tables


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: version-info.py RESOURCE")
    with open(sys.argv[1], "rb") as resource:
        data = resource.read()
    try:
        lines = read(data)
    except (Malformed, struct.error, UnicodeDecodeError) as error:
        sys.exit(f"version-info: {sys.argv[1]}: {error}")
    sys.stdout.reconfigure(encoding="utf-8")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
