#!/usr/bin/env python3
"""Prints what a Windows program says of itself, read straight from its bytes: the machine and
subsystem of its PE header, the numeric file and product versions of its VS_FIXEDFILEINFO, and
the FileVersion and ProductVersion texts of its version resource, one "name value" per line."""
import struct
import sys

FIXED_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def header_fields(data):
    if data[:2] != b"MZ":
        sys.exit("no MZ header")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("no PE header")
    machine = struct.unpack_from("<H", data, pe + 4)[0]
    subsystem = struct.unpack_from("<H", data, pe + 24 + 68)[0]
    return machine, subsystem


def fixed_version(data, offset):
    """The version at this offset from the start of the VS_FIXEDFILEINFO: 8 for the file's, 16
    for the product's."""
    at = data.find(FIXED_INFO_SIGNATURE)
    if at < 0:
        return "(none)"
    most, least = struct.unpack_from("<II", data, at + offset)
    return "%d.%d.%d.%d" % (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)


def version_text(data, key):
    """The value after the key of a String structure: its UTF-16 name, its end, zero padding to
    a four-byte boundary, then the value up to its terminating zero."""
    name = (key + "\0").encode("utf-16-le")
    at = data.find(name)
    if at < 0:
        return "(none)"
    at += len(name)
    at += -at % 4
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


data = open(sys.argv[1], "rb").read()
machine, subsystem = header_fields(data)
print("machine 0x%x" % machine)
print("subsystem %d" % subsystem)
print("fixed %s" % fixed_version(data, 8))
print("fixed product %s" % fixed_version(data, 16))
for key in ("FileVersion", "ProductVersion"):
    print("%s %s" % (key, version_text(data, key)))
