#!/usr/bin/env python3
"""Writes the example host's sample capture folder (examples/host/captures): drawn national-ID
sides and a passport page with made-up text bars, a drawn face and smile, a made-up liveness video
and its record. Nothing in it comes from a real document or person.

    tools/make_capture_samples.py [FOLDER]
"""
import json
import os
import struct
import sys
import zlib


def png(width, height, colour_at):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(colour_at(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def card(background, bars, photo):
    """A card of 340x214 with a photo box and text bars (made-up data drawn as bars)."""
    def colour(x, y):
        if x < 4 or y < 4 or x > 335 or y > 209:
            return (60, 60, 60)
        if photo and 20 <= x < 110 and 40 <= y < 160:
            return (150, 120, 100)
        for (bx, by, bw) in bars:
            if bx <= x < bx + bw and by <= y < by + 10:
                return (30, 30, 80)
        return background
    return png(340, 214, colour)


def face(smiling):
    def colour(x, y):
        dx, dy = x - 100, y - 110
        if dx * dx + dy * dy < 70 * 70:
            if (x - 75) ** 2 + (y - 90) ** 2 < 64 or (x - 125) ** 2 + (y - 90) ** 2 < 64:
                return (20, 20, 20)
            mouth = 135 <= y < 141 if not smiling else (dx * dx + (y - 120) ** 2 < 30 * 30 and y > 135)
            if mouth and abs(dx) < 30:
                return (160, 40, 40)
            return (220, 180, 150)
        return (235, 235, 240)
    return png(200, 220, colour)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples",
                                                                   "host", "captures")
    os.makedirs(folder, exist_ok=True)
    files = {
        "front.png": card((210, 225, 215), [(130, 50, 160), (130, 80, 120), (130, 110, 180), (130, 170, 150)], True),
        "back.png": card((215, 215, 230), [(30, 40, 200), (30, 70, 160), (30, 100, 220), (30, 160, 120)], False),
        "passport.png": card((200, 210, 235), [(130, 40, 150), (130, 70, 170), (20, 180, 300), (20, 195, 300)], True),
        "face.png": face(False),
        "smile.png": face(True),
        "liveness.mp4": b"\x00\x00\x00\x18ftypmp42made-up liveness video\n",
        "liveness.json": (json.dumps({"score": 0.93, "video": "liveness.mp4"}) + "\n").encode(),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
