#!/usr/bin/python3
"""Check a payload ZIP against what the installer's extraction and
configuration steps rely on: layout, every header field, CRCs, deflate level,
timestamps, names, sizes, the pictures and the INI files.

    check_payload.py payload.zip

Prints every mismatch and exits with 1 if there was any, else prints a summary
and exits with 0.
"""

import re
import struct
import sys
import time
import zipfile
import zlib

EXPECTED_EXTRACTED = 38_985_901
EXPECTED_ARCHIVE = 32_215_454
SIZE_TOLERANCE = 0.03

VERSION_MADE_BY = 0x0B17  # NTFS, 2.3
VERSION_NEEDED = 20
FILE_ATTRS = 0x81800020   # MS-DOS archive bit; Unix regular file rw-------
DIR_ATTRS = 0x41C00010    # MS-DOS directory bit; Unix directory rwx------
DOS_TZ_OFFSET = 8 * 3600  # the MS-DOS time fields are China Standard Time

# Folders in archive order with the number of files directly inside them.
FOLDERS = [("", 3), ("kelvra/", 9), ("kelvra/images/", 20), ("kelvra/img/", 19),
           ("kelvra/sound/", 9), ("kelvra/zt/", 13)]
TOP_LEVEL = ["drovanth.exe", "Tessalink.dll", "Uninstall.exe"]
PRIZES = [("一等奖", "SUV.png"), ("二等奖", "苹果.png"), ("三等奖", "手机.png"),
          ("四等奖", "erji.png"), ("五等奖", "水杯.png")]
PICTURES = ["kelvra/images/logo.png"] + [f"kelvra/images/{p}" for _, p in PRIZES]

CJK = re.compile("[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]")

LOCAL = struct.Struct("<4sHHHHHIIIHH")
CENTRAL = struct.Struct("<4sHHHHHHIIIHHHHHII")
EOCD = struct.Struct("<4sHHHHIIH")

errors = []


def fail(msg):
    errors.append(msg)


def parse_ut(extra, central):
    """Times of an extra field that holds exactly one "UT" field, or None."""
    want = 5 if central else 13
    if len(extra) != 4 + want or extra[:2] != b"UT" or struct.unpack_from("<H", extra, 2)[0] != want:
        return None
    if extra[4] != 7:
        return None
    return struct.unpack_from("<" + "I" * ((want - 1) // 4), extra, 5)


def dos_time_date(t):
    y, mo, d, h, mi, s = time.gmtime(t + DOS_TZ_OFFSET)[:6]
    return (h << 11) | (mi << 5) | (s // 2), ((y - 1980) << 9) | (mo << 5) | d


def check_structure(raw):
    """Walks local headers from offset 0 and the central directory; returns
    [(name, is_dir, crc, usize, packed_bytes)] in archive order."""
    if len(raw) < EOCD.size:
        fail("shorter than an end record")
        return []
    sig, disk, cd_disk, n_disk, n_total, cd_size, cd_off, comment = EOCD.unpack_from(raw, len(raw) - 22)
    if sig != b"PK\x05\x06":
        fail("the file does not end with a 22-byte end-of-central-directory record")
        return []
    if (disk, cd_disk, comment) != (0, 0, 0):
        fail(f"end record: disk {disk}/{cd_disk}, comment length {comment}")
    if (n_disk, n_total) != (78, 78):
        fail(f"end record announces {n_disk}/{n_total} entries, not 78")
    if cd_off + cd_size != len(raw) - 22:
        fail("central directory does not end where the end record begins")

    entries = []
    all_times = set()
    local_pos = 0
    cd_pos = cd_off
    for i in range(n_total):
        if CENTRAL.size > len(raw) - cd_pos:
            fail(f"central record {i} is cut off")
            return entries
        (sig, made_by, needed, flags, method, t, d, crc, csize, usize, nlen, xlen, clen, disk_start,
         internal, attrs, offset) = CENTRAL.unpack_from(raw, cd_pos)
        name_b = raw[cd_pos + 46:cd_pos + 46 + nlen]
        extra = raw[cd_pos + 46 + nlen:cd_pos + 46 + nlen + xlen]
        cd_pos += 46 + nlen + xlen + clen
        try:
            name = name_b.decode("gbk")
        except UnicodeDecodeError:
            fail(f"entry {i}: name {name_b!r} is not GBK")
            name = name_b.decode("gbk", "replace")
        where = f"entry {i} {name!r}"
        is_dir = name.endswith("/")

        if sig != b"PK\x01\x02":
            fail(f"{where}: bad central signature")
            return entries
        if (made_by, needed) != (VERSION_MADE_BY, VERSION_NEEDED):
            fail(f"{where}: version made by {made_by:#06x}, needed {needed}")
        if (clen, disk_start, internal) != (0, 0, 0):
            fail(f"{where}: comment length {clen}, disk {disk_start}, internal attributes {internal}")
        if offset != local_pos:
            fail(f"{where}: local header at {offset}, expected {local_pos} (local order = central order, no gaps)")
        if is_dir:
            ok = (flags, method, crc, csize, usize, attrs) == (0, 0, 0, 0, 0, DIR_ATTRS)
        else:
            ok = (flags, method, attrs) == (0x0002, 8, FILE_ATTRS)
        if not ok:
            fail(f"{where}: flags {flags:#06x}, method {method}, crc {crc:#x}, sizes {csize}/{usize}, "
                 f"attributes {attrs:#010x}")
        cd_times = parse_ut(extra, central=True)
        if cd_times is None:
            fail(f"{where}: central extra field is not one UT field with the modification time: {extra.hex()}")

        # The local header must repeat the central record's fields.
        if LOCAL.size > len(raw) - local_pos:
            fail(f"{where}: local header cut off")
            return entries
        (lsig, lneeded, lflags, lmethod, lt, ld, lcrc, lcsize, lusize, lnlen,
         lxlen) = LOCAL.unpack_from(raw, local_pos)
        lname = raw[local_pos + 30:local_pos + 30 + lnlen]
        lextra = raw[local_pos + 30 + lnlen:local_pos + 30 + lnlen + lxlen]
        if lsig != b"PK\x03\x04":
            fail(f"{where}: no local header signature at {local_pos}")
            return entries
        if (lneeded, lflags, lmethod, lt, ld, lcrc, lcsize, lusize, lname) != \
                (needed, flags, method, t, d, crc, csize, usize, name_b):
            fail(f"{where}: local header differs from its central record")
        local_times = parse_ut(lextra, central=False)
        if local_times is None:
            fail(f"{where}: local extra field is not one UT field with three times: {lextra.hex()}")
        elif cd_times is not None:
            mtime, atime, ctime = local_times
            all_times.add(local_times)
            if not 0 < ctime <= mtime <= atime:
                fail(f"{where}: UT times out of order (creation <= modification <= access)")
            if local_times[0] != cd_times[0]:
                fail(f"{where}: local and central modification times differ")
            if (t, d) != dos_time_date(local_times[0]):
                fail(f"{where}: MS-DOS time/date {t:#06x}/{d:#06x} do not match the UT modification time")
        data_pos = local_pos + 30 + lnlen + lxlen
        entries.append((name, is_dir, crc, usize, raw[data_pos:data_pos + csize]))
        local_pos = data_pos + csize

    if len(all_times) > 1:
        fail("the entries do not all carry the same times")
    if local_pos != cd_off:
        fail(f"the last entry's data end at {local_pos}, the central directory starts at {cd_off}")
    if cd_pos != cd_off + cd_size:
        fail("the central records do not fill the central directory exactly")
    return entries


def check_data(entries):
    """Every file inflates to its stored size and CRC, and its data are what
    raw deflate at level 9 makes of it."""
    contents = {}
    for name, is_dir, crc, usize, packed in entries:
        if is_dir:
            continue
        try:
            data = zlib.decompress(packed, -15)
        except zlib.error as e:
            fail(f"{name}: does not inflate: {e}")
            continue
        if len(data) != usize or zlib.crc32(data) != crc:
            fail(f"{name}: size or CRC-32 does not match the data")
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        if c.compress(data) + c.flush() != packed:
            fail(f"{name}: not deflated at level 9")
        contents[name] = data
    return contents


def check_layout(entries):
    names = [e[0] for e in entries]
    if len(names) != 78:
        fail(f"{len(names)} entries, not 78")
    pos = 0
    for folder, count in FOLDERS:
        if folder:
            if names[pos:pos + 1] != [folder]:
                fail(f"expected the directory entry {folder!r} at index {pos}")
            pos += 1
        for name in names[pos:pos + count]:
            if name.endswith("/") or name.rpartition("/")[0] + "/" != (folder or "/"):
                fail(f"{name!r} is not a file directly in {folder or 'the top level'!r}")
        pos += count
    if names[:3] != TOP_LEVEL:
        fail(f"top level is {names[:3]}, not {TOP_LEVEL}")

    def in_folder(folder):
        return [n for n in names if not n.endswith("/") and n.rpartition("/")[0] + "/" == folder]

    def ext(n):
        return n.rpartition(".")[2].lower()

    kelvra = in_folder("kelvra/")
    images = in_folder("kelvra/images/")
    kinds = [
        ("INI files in kelvra/", sum(ext(n) == "ini" for n in kelvra), 4),
        ("Word documents in kelvra/", sum(ext(n) == "doc" for n in kelvra), 1),
        ("PNG pictures in kelvra/images/", sum(ext(n) == "png" for n in images), 8),
        ("PNG pictures in kelvra/img/", sum(ext(n) == "png" for n in in_folder("kelvra/img/")), 1),
        ("MP3 files in kelvra/sound/", sum(ext(n) == "mp3" for n in in_folder("kelvra/sound/")), 9),
        ("names with Chinese characters", sum(bool(CJK.search(n)) for n in names), 38),
    ]
    for what, got, want in kinds:
        if got != want:
            fail(f"{got} {what}, not {want}")
    for needed in ["kelvra/config.ini", "kelvra/list.ini"] + PICTURES:
        if needed not in names:
            fail(f"{needed!r} is missing")
    for n in names:
        parts = n.rstrip("/").split("/")
        if "\\" in n or ":" in n or n.startswith("/") or ".." in parts or "" in parts:
            fail(f"{n!r} is not a plain relative path")
        if len(n.encode("gbk", "replace")) > 120:
            fail(f"{n!r} is too long for the installation folder's path limit")


def check_png(name, data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    pos, chunks, idat = 8, [], b""
    while pos + 12 <= len(data):
        (length,) = struct.unpack_from(">I", data, pos)
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or struct.unpack_from(">I", data, pos + 8 + length)[0] != zlib.crc32(kind + body):
            return f"chunk {kind!r} cut off or with a bad CRC"
        chunks.append(kind)
        if kind == b"IHDR":
            width, height, depth, color, comp, filt, inter = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not chunks or chunks[0] != b"IHDR" or chunks[-1] != b"IEND" or pos != len(data) or not idat:
        return f"chunks {chunks} not IHDR ... IDAT ... IEND"
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(color)
    if depth != 8 or channels is None or (comp, filt, inter) != (0, 0, 0):
        return "an IHDR this check does not know"
    row = 1 + width * channels
    try:
        pixels = zlib.decompress(idat)
    except zlib.error as e:
        return f"IDAT does not inflate: {e}"
    if len(pixels) != row * height or any(f > 4 for f in pixels[::row]):
        return "image data do not fit the IHDR"
    return None


def ini_sections(text):
    sections, current = {}, None
    for line in text.split("\r\n"):
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            k, _, v = line.partition("=")
            current[k] = v
    return sections


def check_ini(contents):
    parsed = {}
    for name, data in contents.items():
        if not name.endswith(".ini"):
            continue
        try:
            text = data.decode("gbk")
        except UnicodeDecodeError:
            fail(f"{name}: not GBK text")
            continue
        if "\n" in text.replace("\r\n", "") or "\r" in text.replace("\r\n", "") or not text.endswith("\r\n"):
            fail(f"{name}: line ends are not all CRLF")
        parsed[name] = ini_sections(text)

    config = parsed.get("kelvra/config.ini", {})
    editbox = config.get("编辑框EX", {})
    logo = editbox.get("logo图标", "")
    if not re.fullmatch(r"[A-Za-z]:\\.*\\kelvra\\images\\logo\.png", logo):
        fail(f"config.ini [编辑框EX] logo图标 is {logo!r}, not an absolute path of logo.png")
    if len(editbox) < 2 or len(config) < 2:
        fail("config.ini needs other keys besides logo图标 and another section")

    lst = parsed.get("kelvra/list.ini", {})
    prizes = lst.get("奖项详情", {})
    for key, picture in PRIZES:
        fields = prizes.get(key, "").split("||")
        if len(fields) != 6 or fields[0].strip() != key or \
                not re.fullmatch(r"[A-Za-z]:\\.*\\kelvra\\images\\" + re.escape(picture), fields[5].strip()):
            fail(f"list.ini [奖项详情] {key} is {prizes.get(key)!r}")
    if len(prizes) <= 5 or len(lst) < 2:
        fail("list.ini needs other keys in [奖项详情] and other sections")


def check_exe(name, data):
    if data[:2] != b"MZ" or len(data) < 0x40:
        return "no MZ header"
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        return "no PE header"
    (subsystem,) = struct.unpack_from("<H", data, pe + 24 + 68)
    if subsystem != 2:
        return f"subsystem {subsystem}, not a Windows GUI program"
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_payload.py payload.zip")
    path = sys.argv[1]
    with open(path, "rb") as f:
        raw = f.read()

    entries = check_structure(raw)
    if not entries:
        errors.append("no entries could be read")
        return report(path, entries, raw, 0)
    check_layout(entries)
    contents = check_data(entries)

    # An independent reader must agree on names, sizes and CRCs.
    try:
        with zipfile.ZipFile(path, metadata_encoding="gbk") as z:
            if z.testzip() is not None or [i.filename for i in z.infolist()] != [e[0] for e in entries]:
                fail("zipfile reads the archive differently")
    except (zipfile.BadZipFile, UnicodeDecodeError, OSError) as e:
        fail(f"zipfile cannot read the archive: {e}")

    for name in PICTURES + [n for n in contents if n.endswith(".png") and n not in PICTURES]:
        if name in contents and (problem := check_png(name, contents[name])):
            fail(f"{name}: {problem}")
    for name in ("drovanth.exe", "Uninstall.exe"):
        if name in contents and (problem := check_exe(name, contents[name])):
            fail(f"{name}: {problem}")
    check_ini(contents)

    extracted = sum(len(d) for d in contents.values())
    for what, got, want in [("extracted", extracted, EXPECTED_EXTRACTED), ("archive", len(raw), EXPECTED_ARCHIVE)]:
        if abs(got - want) > want * SIZE_TOLERANCE:
            fail(f"{what} size {got:,} is not within {SIZE_TOLERANCE:.0%} of {want:,}")
    return report(path, entries, raw, extracted)


def report(path, entries, raw, extracted):
    for e in errors:
        print(f"check_payload: {path}: {e}", file=sys.stderr)
    if errors:
        return 1
    print(f"check_payload: {path}: OK, {len(entries)} entries, {extracted:,} bytes extracted, "
          f"{len(raw):,} bytes packed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
