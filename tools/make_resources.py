#!/usr/bin/env python3
"""Writes the framework bundle's stand-in fonts and images into TalvexFramework/resources.

The fonts are small sfnt files ('head' and 'name' tables only, no glyph outlines: this headless
platform draws no text) whose names say "GE Flow" and "Cairo". The images are small template
pictures: only their alpha matters, since the screens tint them with the theme colours.

Run from anywhere: python3 tools/make_resources.py
"""
import math
import os
import struct
import zlib

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "TalvexFramework", "resources")


# ---- fonts -----------------------------------------------------------------------------------

def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table(family, subfamily, full, postscript):
    names = {1: family, 2: subfamily, 4: full, 6: postscript}
    records, strings = [], b""
    # Macintosh Roman (1, 0, 0) and Windows Unicode BMP, US English (3, 1, 0x409), sorted.
    for platform, encoding, language, codec in ((1, 0, 0, "mac_roman"), (3, 1, 0x409, "utf-16-be")):
        for name_id, text in sorted(names.items()):
            raw = text.encode(codec)
            records.append(struct.pack(">6H", platform, encoding, language, name_id, len(raw), len(strings)))
            strings += raw
    header = struct.pack(">3H", 0, len(records), 6 + 12 * len(records))
    return header + b"".join(records) + strings


def head_table():
    return struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, 0, 0, 0, 0, 8, 2, 0, 0)


def sfnt(version, tables):
    tags = sorted(tables)
    count = len(tags)
    entry_selector = int(math.log2(count))
    search_range = (2 ** entry_selector) * 16
    header = struct.pack(">IHHHH", version, count, search_range, entry_selector, count * 16 - search_range)
    offset = 12 + 16 * count
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    # head.checkSumAdjustment makes the whole file sum to 0xB1B0AFBA.
    head_offset = struct.unpack(">I", font[12 + 16 * tags.index(b"head") + 8:][:4])[0]
    struct.pack_into(">I", font, head_offset + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def write_font(file_name, version, family, postscript):
    tables = {b"head": head_table(), b"name": name_table(family, "Regular", family + " Regular", postscript)}
    with open(os.path.join(RESOURCES, file_name), "wb") as out:
        out.write(sfnt(version, tables))


# ---- images ----------------------------------------------------------------------------------

def png(width, height, alpha_at):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes((0, 0, 0, alpha_at(x + 0.5, y + 0.5))) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def disc(cx, cy, r):
    return lambda x, y: 255 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0


def ring(cx, cy, r, w):
    return lambda x, y: 255 if (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0


def box(x0, y0, x1, y1):
    return lambda x, y: 255 if x0 <= x <= x1 and y0 <= y <= y1 else 0


def cross(size, w):
    return lambda x, y: 255 if abs(x - y) <= w or abs(x + y - size) <= w else 0


def triangle(size):
    return lambda x, y: 255 if y >= 2 and abs(x - size / 2) <= (y - 2) / 2 else 0


# Three layers per picture: a filled shape, a ring around it, a square behind both.
LAYERS = (disc(12, 12, 6), ring(12, 12, 10, 2), box(2, 2, 22, 22))

PICTURES = ["backgroundImage", "nationalIdScanErrorImage", "passportScanErrorImage", "personalIdStepImage",
            "faceRecongnitionStepImage", "phoneOtpStepImage", "emailOtpStepImage", "locationStepImage",
            "passwordStepImage", "securityQuestionsStepImage", "termsAndConditionsImage", "passportStepImage",
            "idOrPassportStepImage"]
# The face step's capture-error pictures.
PICTURES.append("faceRecognitionCaptureError")

SINGLE = {"successIcon": disc(12, 12, 10), "errorIcon": cross(24, 2), "alertIcon": triangle(24),
          "nid_front": box(1, 5, 23, 19), "nid_back": ring(12, 12, 8, 3),
          "talvexLogo": ring(12, 12, 10, 4), "talvexSecondLogo": disc(12, 12, 8)}
# The forget flow's cards and the picture above them.
SINGLE.update({"forgetPasswordIcon": ring(12, 12, 9, 3), "forgetIMEIIcon": box(6, 2, 18, 22),
               "forgetLocationIcon": disc(12, 10, 7), "forgetEmailIcon": box(2, 6, 22, 18),
               "forgetPhoneNumberIcon": box(7, 3, 17, 21), "forgetImage": ring(12, 12, 10, 3)})
# The face-match result's icons.
SINGLE.update({"animationIcon": ring(12, 12, 9, 3), "errorSign": cross(24, 3)})



def union(*shapes):
    return lambda x, y: max(shape(x, y) for shape in shapes)


def outline(x0, y0, x1, y1, w):
    return lambda x, y: box(x0, y0, x1, y1)(x, y) if not box(x0 + w, y0 + w, x1 - w, y1 - w)(x, y) else 0


# The data rows' icons (review screens), the passport's machine-readable-zone icon, the eye of the
# password fields, the contact lists' and the update hub's icons, and the header's background.
SINGLE.update({"userIcon": union(disc(12, 8, 5), box(5, 15, 19, 22)),
               "addressIcon": union(disc(12, 9, 7), triangle(24)),
               "calendarIcon": union(outline(3, 5, 21, 21, 2), box(3, 5, 21, 9)),
               "numIcon": union(box(8, 2, 10, 22), box(14, 2, 16, 22), box(3, 8, 21, 10), box(3, 14, 21, 16)),
               "idCardIcon": union(outline(2, 5, 22, 19, 2), disc(8, 12, 3), box(13, 10, 19, 11)),
               "maritalStatusIcon": union(ring(9, 12, 6, 2), ring(15, 12, 6, 2)),
               "religionIcon": union(box(11, 2, 13, 22), box(6, 7, 18, 9)),
               "genderIcon": union(ring(10, 14, 6, 2), box(15, 3, 21, 5), box(19, 3, 21, 9)),
               "graduationIcon": union(triangle(24), box(4, 16, 20, 19)),
               "issuingAuthurityIcon": union(box(3, 19, 21, 22), box(5, 8, 7, 18), box(11, 8, 13, 18),
                                             box(17, 8, 19, 18), box(3, 4, 21, 7)),
               "nationalityIcon": union(ring(12, 12, 10, 2), box(11, 2, 13, 22), box(2, 11, 22, 13)),
               "mrzIcon": union(outline(2, 4, 22, 20, 2), box(5, 12, 19, 13), box(5, 16, 19, 17)),
               "eyeIcon": union(ring(12, 12, 9, 2), disc(12, 12, 3)),
               "hideEyeIcon": union(ring(12, 12, 9, 2), cross(24, 1)),
               "mobileIcon": union(outline(6, 2, 18, 22, 2), box(10, 18, 14, 19)),
               "mailIcon": union(outline(2, 5, 22, 19, 2), cross(24, 1)),
               "passportIcon": union(outline(4, 2, 20, 22, 2), ring(12, 11, 4, 1)),
               "deviceIdIcon": union(outline(4, 3, 20, 17, 2), box(8, 19, 16, 21)),
               "answerIcon": union(ring(12, 9, 6, 2), box(11, 15, 13, 18), disc(12, 21, 1.5)),
               "lockIcon": union(ring(12, 9, 6, 2), box(5, 11, 19, 22)),
               "updateStepsImage": union(ring(12, 12, 10, 2), box(11, 6, 13, 13), box(11, 11, 17, 13)),
               "headerBackground": box(0, 0, 24, 24)})
# The document choice's tinted disc behind each card's icon, and the pencil beside the front
# review's editable English name.
SINGLE.update({"cardIconBackground": disc(12, 12, 11),
               "editIcon": union(lambda x, y: 255 if abs((x - 4) - (20 - y)) <= 2 and 4 <= x <= 18 else 0,
                                 box(3, 19, 6, 22))})


def write_png(name, alpha_at):
    with open(os.path.join(RESOURCES, name + ".png"), "wb") as out:
        out.write(png(24, 24, alpha_at))


def main():
    write_font("GE-Flow-Regular.otf", 0x4F54544F, "GE Flow", "GEFlow-Regular")
    write_font("Cairo-Regular.ttf", 0x00010000, "Cairo", "Cairo-Regular")
    for base in PICTURES:
        for index, layer in enumerate(LAYERS, start=1):
            write_png(base + str(index), layer)
    for name, shape in SINGLE.items():
        write_png(name, shape)


if __name__ == "__main__":
    main()
