"""XwdToPng.py XWD PNG: an X window dump of 24 or 32 bits per pixel (what xwd writes of an Xvfb screen
of depth 24) as a PNG file, for looking at the wizard's pages under Wine."""
import struct
import sys
import zlib

with open(sys.argv[1], "rb") as dump:
    data = dump.read()
header_size = struct.unpack(">I", data[0:4])[0]
fields = struct.unpack(">25I", data[0:100])
width, height = fields[4], fields[5]
byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
colors = fields[19]
if bits_per_pixel not in (24, 32):
    sys.exit("only dumps of 24 or 32 bits per pixel")
pixels = data[header_size + colors * 12:]
step = bits_per_pixel // 8
rows = []
for y in range(height):
    line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
    row = bytearray(b"\0")
    for x in range(0, width * step, step):
        b, g, r = (line[x], line[x + 1], line[x + 2]) if byte_order == 0 else (line[x + step - 1], line[x + step - 2], line[x + step - 3])
        row += bytes((r, g, b))
    rows.append(bytes(row))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


with open(sys.argv[2], "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n")
    png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    png.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
    png.write(chunk(b"IEND", b""))
