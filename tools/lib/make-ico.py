#!/usr/bin/env python3
"""Write or inspect a Windows .ico file that mixes colour depths.

ImageMagick writes every image of an .ico at one depth, but Windows picks the
best match from a set of depths, so the application icon carries 4-bit and
8-bit palette images beside 32-bit ones and a PNG-compressed 256x256 image.
This script assembles such a file from ready-made PNG images, using only the
Python standard library.

Usage:
    make-ico.py OUTPUT.ico KIND:IMAGE.png [KIND:IMAGE.png ...]
    make-ico.py --list FILE.ico

KIND is one of
    4    16-colour palette bitmap; IMAGE may hold at most 16 distinct opaque
         colours (plus black when some pixels are transparent)
    8    256-colour palette bitmap; at most 256 distinct colours likewise
    32   32-bit BGRA bitmap with per-pixel alpha
    png  the PNG file stored as it is (used for 256x256)

Bitmap entries get a 1-bit AND mask: a pixel whose alpha is below 128 is
transparent.  Palette images must already be reduced to few enough colours
(the render script does that with ImageMagick); this script only indexes them.

--list reads an .ico back, checks each entry against its directory record and
prints one line per image.
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class IcoError(Exception):
    pass


# ---------------------------------------------------------------- PNG reading

def _png_chunks(data):
    if not data.startswith(PNG_SIGNATURE):
        raise IcoError("not a PNG file")
    pos = len(PNG_SIGNATURE)
    while pos + 8 <= len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise IcoError("truncated PNG chunk")
        yield ctype, body
        pos += 12 + length
        if ctype == b"IEND":
            return
    raise IcoError("PNG file has no IEND chunk")


def png_header(data):
    """Return (width, height, bit_depth, colour_type, interlace) of a PNG."""
    for ctype, body in _png_chunks(data):
        if ctype == b"IHDR":
            width, height, depth, colour, _comp, _filt, interlace = struct.unpack(
                ">IIBBBBB", body)
            return width, height, depth, colour, interlace
        raise IcoError("PNG does not start with IHDR")
    raise IcoError("PNG has no IHDR")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    if pb <= pc:
        return b
    return c


def decode_png(data):
    """Decode an 8-bit RGB or RGBA, non-interlaced PNG.

    Returns (width, height, pixels) with pixels a list of rows, each a list of
    (r, g, b, a) tuples, top row first.
    """
    width, height, depth, colour, interlace = png_header(data)
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise IcoError("only 8-bit RGB/RGBA non-interlaced PNG is supported "
                       "(got depth %d, colour type %d, interlace %d)"
                       % (depth, colour, interlace))
    channels = 4 if colour == 6 else 3
    idat = b"".join(body for ctype, body in _png_chunks(data) if ctype == b"IDAT")
    raw = zlib.decompress(idat)
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise IcoError("PNG image data has the wrong size")
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _y in range(height):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += stride + 1
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            upleft = prev[i - channels] if i >= channels else 0
            if ftype == 0:
                pass
            elif ftype == 1:
                line[i] = (line[i] + left) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + up) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif ftype == 4:
                line[i] = (line[i] + _paeth(left, up, upleft)) & 0xFF
            else:
                raise IcoError("bad PNG filter type %d" % ftype)
        prev = line
        if channels == 4:
            row = [tuple(line[x * 4:x * 4 + 4]) for x in range(width)]
        else:
            row = [tuple(line[x * 3:x * 3 + 3]) + (255,) for x in range(width)]
        rows.append(row)
    return width, height, rows


# ------------------------------------------------------------ DIB building

def _row_bytes(bits_per_row):
    """Bytes per bitmap row, padded to a 32-bit boundary."""
    return ((bits_per_row + 31) // 32) * 4


def _and_mask(width, height, pixels):
    out = bytearray()
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        bits = bytearray(_row_bytes(width))
        for x, (_r, _g, _b, a) in enumerate(row):
            if a < 128:
                bits[x >> 3] |= 0x80 >> (x & 7)
        out += bits
    return bytes(out)


def _bitmap_header(width, height, bpp, image_size, colours_used):
    # BITMAPINFOHEADER; the height counts both the colour image and the mask.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bpp, 0,
                       image_size, 0, 0, colours_used, 0)


def build_palette_dib(width, height, pixels, bpp):
    limit = 1 << bpp
    opaque = [[p[3] >= 128 for p in row] for row in pixels]
    colours = []
    index = {}
    for row, keep in zip(pixels, opaque):
        for p, k in zip(row, keep):
            rgb = p[:3]
            if k and rgb not in index:
                index[rgb] = len(colours)
                colours.append(rgb)
    if not all(all(k) for k in opaque) and (0, 0, 0) not in index:
        # Masked pixels must point at black so that the XOR step leaves the
        # screen unchanged.
        index[(0, 0, 0)] = len(colours)
        colours.append((0, 0, 0))
    if len(colours) > limit:
        raise IcoError("%dx%d image has %d colours, more than a %d-bit palette "
                       "holds" % (width, height, len(colours), bpp))
    palette = bytearray()
    for r, g, b in colours + [(0, 0, 0)] * (limit - len(colours)):
        palette += bytes((b, g, r, 0))

    xor = bytearray()
    stride = _row_bytes(width * bpp)
    for row, keep in zip(reversed(pixels), reversed(opaque)):
        line = bytearray(stride)
        for x, (p, k) in enumerate(zip(row, keep)):
            i = index[p[:3]] if k else index[(0, 0, 0)]
            if bpp == 8:
                line[x] = i
            else:  # 4 bits: the left pixel sits in the high nibble
                line[x >> 1] |= i << (4 if x % 2 == 0 else 0)
        xor += line
    mask = _and_mask(width, height, pixels)
    header = _bitmap_header(width, height, bpp, len(xor) + len(mask), limit)
    return header + bytes(palette) + bytes(xor) + mask


def build_bgra_dib(width, height, pixels):
    xor = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask = _and_mask(width, height, pixels)
    header = _bitmap_header(width, height, 32, len(xor) + len(mask), 0)
    return header + bytes(xor) + mask


# ------------------------------------------------------------ ICO container

def write_ico(path, entries):
    """entries: list of (kind, png_path)."""
    images = []  # (width, height, colour_count, bpp, data)
    for kind, png_path in entries:
        with open(png_path, "rb") as f:
            data = f.read()
        if kind == "png":
            width, height, depth, colour, _i = png_header(data)
            if depth != 8 or colour != 6:
                raise IcoError("%s: a stored PNG image must be 8-bit RGBA"
                               % png_path)
            images.append((width, height, 0, 32, data))
            continue
        width, height, pixels = decode_png(data)
        if kind == "32":
            images.append((width, height, 0, 32,
                           build_bgra_dib(width, height, pixels)))
        elif kind in ("4", "8"):
            bpp = int(kind)
            images.append((width, height, 16 if bpp == 4 else 0, bpp,
                           build_palette_dib(width, height, pixels, bpp)))
        else:
            raise IcoError("unknown image kind %r" % kind)

    for width, height, *_rest in images:
        if not (1 <= width <= 256 and 1 <= height <= 256):
            raise IcoError("icon images must be 1 to 256 pixels a side")

    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for width, height, ncolours, bpp, data in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, ncolours, 0,
                           1, bpp, len(data), offset)
        offset += len(data)
    for *_head, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def read_ico(path):
    """Parse an .ico file and return one dict per image, checking each one."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise IcoError("%s is not an icon file" % path)
    result = []
    for n in range(count):
        (w, h, ncolours, _res, planes, bpp, size,
         offset) = struct.unpack("<BBBBHHII", data[6 + 16 * n:22 + 16 * n])
        w = w or 256
        h = h or 256
        body = data[offset:offset + size]
        if len(body) != size:
            raise IcoError("image %d runs past the end of the file" % n)
        if body.startswith(PNG_SIGNATURE):
            pw, ph, depth, colour, _i = png_header(body)
            if (pw, ph) != (w, h):
                raise IcoError("image %d: PNG is %dx%d, directory says %dx%d"
                               % (n, pw, ph, w, h))
            fmt = "PNG (depth %d, colour type %d)" % (depth, colour)
        else:
            (hsize, dw, dh, _pl, dbpp, comp, _isz, _xp, _yp, used,
             _imp) = struct.unpack("<IiiHHIIiiII", body[:40])
            if hsize != 40 or dw != w or dh != 2 * h or dbpp != bpp or comp != 0:
                raise IcoError("image %d: bitmap header does not match its "
                               "directory entry" % n)
            palette = (used or (1 << dbpp)) if dbpp <= 8 else 0
            expected = (40 + 4 * palette + _row_bytes(w * dbpp) * h
                        + _row_bytes(w) * h)
            if expected != size:
                raise IcoError("image %d: %d bytes, expected %d"
                               % (n, size, expected))
            fmt = "DIB"
        result.append({"width": w, "height": h, "bpp": bpp,
                       "colours": ncolours, "planes": planes, "size": size,
                       "format": fmt})
    return result


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        entries = read_ico(argv[2])
        print("%s: %d images" % (argv[2], len(entries)))
        for n, e in enumerate(entries):
            print("  %2d: %3dx%-3d %2d-bit  colours=%-2d %6d bytes  %s"
                  % (n, e["width"], e["height"], e["bpp"], e["colours"],
                     e["size"], e["format"]))
        return 0
    if len(argv) < 3 or argv[1].startswith("-"):
        sys.stderr.write(__doc__)
        return 2
    entries = []
    for arg in argv[2:]:
        kind, sep, png_path = arg.partition(":")
        if not sep:
            raise IcoError("expected KIND:IMAGE.png, got %r" % arg)
        entries.append((kind, png_path))
    write_ico(argv[1], entries)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (IcoError, OSError, zlib.error, struct.error) as exc:
        sys.stderr.write("make-ico.py: %s\n" % exc)
        sys.exit(1)
