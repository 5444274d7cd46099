"""Cuts the cells of some sprites out of the contact sheet pages into one small sheet.

    ./build/release/skyguard --contact-sheet /tmp/cs/sheet.png
    python3 tools/art/pick_sheet.py /tmp/cs/sheet.png docs/menu_art.png ui_light_rays icon_plus ...

The cells are found by the sheet's own layout: sprites in natural name order, 6 x 9 cells a page
of 1080 x 1920 pixels. Python 3, standard library only."""
import os
import re
import struct
import sys
import zlib

COLUMNS, ROWS = 6, 9
SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')


def natural_key(name):
    return [(0, int(p), '') if p.isdigit() else (1, 0, p) for p in re.findall(r'\d+|\D+', name)]


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), 'only 8-bit RGB or RGBA pages'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(line if bpp == 4 else bytearray(b''.join(bytes(line[i:i + 3]) + b'\xff' for i in range(0, stride, 3))))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b''.join(b'\x00' + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    with open(path, 'wb') as fh:
        fh.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
                 + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def page_path(first, page):
    return first if page == 0 else first[:-4] + '-%d.png' % (page + 1)


def main(first_page, out, names, across=4):
    every = sorted((n[:-4] for n in os.listdir(SPRITES) if n.endswith('.svg')), key=natural_key)
    pages, cells = {}, []
    for name in names:
        index = every.index(name)
        page, cell = divmod(index, COLUMNS * ROWS)
        if page not in pages:
            pages[page] = read_png(page_path(first_page, page))
        width, height, rows = pages[page]
        cw, ch = width // COLUMNS, height * 1.0 / ROWS
        x0, y0 = (cell % COLUMNS) * cw, int((cell // COLUMNS) * ch)
        cells.append([r[x0 * 4:(x0 + cw) * 4] for r in rows[y0:y0 + int(ch)]])
    cw, ch = len(cells[0][0]) // 4, min(len(c) for c in cells)
    down = (len(cells) + across - 1) // across
    sheet = [bytearray(b'\x14\x14\x26\xff' * (cw * across)) for _ in range(ch * down)]
    for i, cell in enumerate(cells):
        cx, cy = (i % across) * cw, (i // across) * ch
        for y in range(ch):
            sheet[cy + y][cx * 4:(cx + cw) * 4] = cell[y]
    write_png(out, cw * across, ch * down, sheet)


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
