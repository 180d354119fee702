#!/usr/bin/python3
"""Build the stand-in product and pack it into the installer's payload ZIP.

The payload has the real product's layout: 78 entries (73 deflated files and
5 stored directory entries), GBK names, the Info-ZIP "UT" timestamp field, and
sizes close to the real ones. Everything but the two programs given on the
command line is generated here, deterministically: the same inputs give the
same archive, byte for byte.

    make_payload.py --drovanth drovanth.exe --uninstall Uninstall.exe \
                    --out payload.zip [--tree DIR]

Standard library only; the ZIP writer is our own so that every header field
is exactly what the installer's extraction expects.
"""

import argparse
import hashlib
import os
import struct
import sys
import time
import zlib
from concurrent.futures import ThreadPoolExecutor

# Totals of the real product, which the stand-in imitates.
EXTRACTED_TOTAL = 38_985_901  # sum of the 73 files' sizes
ARCHIVE_SIZE = 32_215_454     # the whole ZIP file

# One fixed set of times for every entry, given as Unix seconds (UTC). The
# product was packed in China: the MS-DOS fields hold the modification time in
# China Standard Time (UTC+8), as Info-ZIP on that machine would have written.
MTIME = 1578447018  # 2020-01-08 09:30:18 +08:00
ATIME = 1578636164  # 2020-01-10 14:02:44 +08:00
CTIME = 1577695506  # 2019-12-30 16:45:06 +08:00
DOS_TZ_OFFSET = 8 * 3600

VERSION_MADE_BY = (11 << 8) | 23  # NTFS, 2.3
VERSION_NEEDED = 20
FILE_ATTRS = 0x20 | (0o100600 << 16)  # archive bit; regular file rw-------
DIR_ATTRS = 0x10 | (0o040700 << 16)   # directory bit; directory rwx------
FLAG_MAX_COMPRESSION = 0x0002

OLD_DIR = "E:\\青橡喜鹊敲钟"  # where the product lived when it was packed

# Archive order. Kinds: "dir", "drovanth" and "uninstall" (the programs from the
# command line), "ini", "png", "mp3", "doc", "bytes" (opaque), "data" (the
# product's own format, partly compressible), "rest" (a "data" file whose size
# makes the extracted total come out exactly). Sizes are nominal; files of
# kinds png/mp3/data vary around them.
LAYOUT = [
    ("drovanth.exe", "drovanth", 0),
    ("Tessalink.dll", "bytes", 81_920),
    ("Uninstall.exe", "uninstall", 0),
    ("kelvra/", "dir", 0),
    ("kelvra/config.ini", "ini", 0),
    ("kelvra/list.ini", "ini", 0),
    ("kelvra/setting.ini", "ini", 0),
    ("kelvra/抽奖记录.ini", "ini", 0),
    ("kelvra/名单.dat", "data", 46_000),
    ("kelvra/奖品库.dat", "data", 61_000),
    ("kelvra/user.dat", "data", 18_000),
    ("kelvra/record.dat", "rest", 0),
    ("kelvra/使用说明.doc", "doc", 188_416),
    ("kelvra/images/", "dir", 0),
    ("kelvra/images/logo.png", "png", 48_000),
    ("kelvra/images/SUV.png", "png", 420_000),
    ("kelvra/images/苹果.png", "png", 300_000),
    ("kelvra/images/手机.png", "png", 260_000),
    ("kelvra/images/erji.png", "png", 210_000),
    ("kelvra/images/水杯.png", "png", 180_000),
    ("kelvra/images/二维码.png", "png", 24_000),
    ("kelvra/images/按钮.png", "png", 36_000),
] + [
    (f"kelvra/images/{n}背景.kbg", "data", 1_250_000)
    for n in ("春节", "元旦", "中秋", "国庆", "年会", "店庆", "开业", "婚礼", "红色", "蓝色", "金色", "星空")
] + [
    ("kelvra/img/", "dir", 0),
] + [
    (f"kelvra/img/ball{i:02d}.kdx", "data", 200_000) for i in range(1, 9)
] + [
    (f"kelvra/img/num{i}.kdx", "data", 200_000) for i in range(10)
] + [
    ("kelvra/img/frame.png", "png", 90_000),
    ("kelvra/sound/", "dir", 0),
] + [
    (f"kelvra/sound/{n}.mp3", "mp3", 1_000_000)
    for n in ("开场", "抽奖音乐", "滚动", "中奖", "鼓声", "掌声", "欢呼", "bgm1", "bgm2")
] + [
    ("kelvra/zt/", "dir", 0),
] + [
    (f"kelvra/zt/{n}.kzt", "data", 450_000)
    for n in ("默认主题", "喜庆红", "商务蓝", "科技风", "春节主题", "中秋主题", "圣诞主题",
              "年会主题", "典雅金", "清新绿", "classic", "simple", "dark")
]


def ini_text(sections):
    """GBK bytes of an INI file with CRLF line ends."""
    lines = []
    for name, items in sections:
        if lines:
            lines.append("")
        lines.append(f"[{name}]")
        lines.extend(f"{k}={v}" for k, v in items)
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def old_image(name):
    return f"{OLD_DIR}\\kelvra\\images\\{name}"


INI_FILES = {
    "kelvra/config.ini": ini_text([
        ("编辑框EX", [
            ("标题", "青橡喜鹊敲钟抽奖系统"),
            ("logo图标", old_image("logo.png")),
            ("副标题", "幸运大抽奖"),
            ("字体", "微软雅黑"),
            ("字号", "28"),
        ]),
        ("窗口", [
            ("宽度", "1366"),
            ("高度", "768"),
            ("全屏", "1"),
            ("背景", old_image("春节背景.kbg")),
        ]),
        ("声音", [
            ("背景音乐", "1"),
            ("音量", "80"),
        ]),
    ]),
    "kelvra/list.ini": ini_text([
        ("抽奖设置", [
            ("抽奖模式", "1"),
            ("滚动速度", "50"),
            ("重复中奖", "0"),
        ]),
        ("奖项详情", [
            ("奖项数量", "5"),
            ("一等奖", f" 一等奖||0||1||1||恭喜获得/nSUV一辆||{old_image('SUV.png')} "),
            ("二等奖", f"二等奖||0||3||2||恭喜获得/n苹果电脑一台||{old_image('苹果.png')}"),
            ("三等奖", f"三等奖||0||5||0||恭喜获得/n苹果手机一台||{old_image('手机.png')}"),
            ("四等奖", f"四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||{old_image('erji.png')}"),
            ("五等奖", f"五等奖||0||5||/||恭喜获得/n精美水杯一个||{old_image('水杯.png')}"),
            ("显示顺序", "5,4,3,2,1"),
        ]),
        ("名单设置", [
            ("名单文件", "名单.dat"),
            ("显示字段", "姓名|手机号"),
            ("隐藏中间号码", "1"),
        ]),
    ]),
    "kelvra/setting.ini": ini_text([
        ("Setting", [
            ("Version", "1.0.0.8"),
            ("Language", "zh-CN"),
            ("FirstRun", "0"),
            ("Theme", "默认主题"),
        ]),
        ("Register", [
            ("User", "青橡软件试用版"),
            ("Code", ""),
        ]),
    ]),
    "kelvra/抽奖记录.ini": ini_text([
        ("记录", [
            ("总次数", "0"),
            ("上次抽奖", ""),
        ]),
        ("导出", [
            ("格式", "txt"),
            ("路径", f"{OLD_DIR}\\记录"),
        ]),
    ]),
}


def stream(name, n):
    """n deterministic pseudo-random bytes, different for every file name."""
    return hashlib.shake_256(b"kelvra stand-in/" + name.encode("utf-8")).digest(n)


def varied(name, nominal):
    """A nominal size varied by +-15 %, fixed per name."""
    u = int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:4], "little") / 2**32
    return int(nominal * (0.85 + 0.30 * u))


def png_bytes(name, target):
    """A valid RGB PNG of noise, about `target` bytes; its pixel data are
    stored uncompressed so the file does not shrink in the ZIP."""
    width = 160 + varied(name, 320) // 32 * 16
    row = 1 + 3 * width
    height = max(1, target // row)
    noise = stream(name, height * (row - 1))
    raw = b"".join(b"\0" + noise[y * (row - 1):(y + 1) * (row - 1)] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 0))
            + chunk(b"IEND", b""))


def mp3_bytes(name, size):
    """An ID3v2.3 tag, then 128 kbit/s 44.1 kHz MPEG-1 Layer III frame headers
    every 417 bytes over noise."""
    title = name.rsplit("/", 1)[-1].rsplit(".", 1)[0].encode("gbk")
    frame = b"TIT2" + struct.pack(">I", len(title) + 1) + b"\0\0" + b"\0" + title
    tag = b"ID3\x03\x00\x00" + bytes([0, 0, len(frame) >> 7, len(frame) & 0x7F]) + frame
    body = bytearray(stream(name, size - len(tag)))
    for pos in range(0, len(body) - 4, 417):
        body[pos:pos + 4] = b"\xff\xfb\x90\x64"
    return tag + bytes(body)


DATA_CHUNK = 4096


def data_bytes(name, size, packable):
    """A file in the product's own data format: a 16-byte header, then chunks
    whose first part is noise and whose last `packable` share repeats a small
    record, so that the archive shrinks about as much as the real one does."""
    body_len = size - 16
    header = b"KLVD" + struct.pack("<HHII", 1, len(name) & 0xFFFF, body_len, 0)
    noise = stream(name, body_len)
    record = hashlib.sha256(name.encode("utf-8")).digest()
    filler = record * (DATA_CHUNK // len(record) + 1)
    parts = [header]
    for start in range(0, body_len, DATA_CHUNK):
        n = min(DATA_CHUNK, body_len - start)
        keep = n - round(n * packable)
        parts.append(noise[start:start + keep])
        parts.append(filler[:n - keep])
    return b"".join(parts)


def deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def dos_time_date(t):
    y, mo, d, h, mi, s = time.gmtime(t + DOS_TZ_OFFSET)[:6]
    return (h << 11) | (mi << 5) | (s // 2), ((y - 1980) << 9) | (mo << 5) | d


LOCAL_EXTRA = b"UT" + struct.pack("<HBIII", 13, 7, MTIME, ATIME, CTIME)
CENTRAL_EXTRA = b"UT" + struct.pack("<HBI", 5, 7, MTIME)


def zip_overhead(names):
    """Bytes of the archive that are not entry data."""
    per_entry = 30 + len(LOCAL_EXTRA) + 46 + len(CENTRAL_EXTRA)
    return sum(per_entry + 2 * len(n) for n in names) + 22


def build(drovanth, uninstall):
    """Returns [(name, gbk_name, is_dir, data, packed)] in archive order."""
    names = [name for name, _, _ in LAYOUT]
    gbk = {name: name.encode("gbk") for name in names}
    contents = {}
    for name, kind, nominal in LAYOUT:
        if kind == "drovanth":
            contents[name] = drovanth
        elif kind == "uninstall":
            contents[name] = uninstall
        elif kind == "ini":
            contents[name] = INI_FILES[name]
        elif kind == "png":
            contents[name] = png_bytes(name, varied(name, nominal))
        elif kind == "mp3":
            contents[name] = mp3_bytes(name, varied(name, nominal))
        elif kind == "bytes":
            contents[name] = stream(name, nominal)
        elif kind == "doc":
            # OLE compound file signature, as a Word 97-2003 document starts.
            contents[name] = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + stream(name, nominal - 8)
        elif kind not in ("dir", "data", "rest"):
            raise AssertionError(kind)

    data_names = [n for n, k, _ in LAYOUT if k in ("data", "rest")]
    sizes = {n: varied(n, nom) for n, k, nom in LAYOUT if k == "data"}
    (rest,) = [n for n, k, _ in LAYOUT if k == "rest"]
    sizes[rest] = EXTRACTED_TOTAL - sum(map(len, contents.values())) - sum(sizes.values())
    if sizes[rest] < 64 * 1024:
        # Unstripped programs, say: pack anyway, only the total comes out larger.
        print(f"make_payload: warning: the programs are too large ({len(drovanth) + len(uninstall):,} bytes) "
              f"for an extracted total of {EXTRACTED_TOTAL:,}", file=sys.stderr)
        sizes[rest] = 64 * 1024

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        others = [n for n in contents]
        packed = dict(zip(others, pool.map(lambda n: deflate(contents[n]), others)))

        # Share of the data files that must compress away for the archive to
        # come out at the real one's size.
        want_data_packed = (ARCHIVE_SIZE - zip_overhead(gbk.values())
                            - sum(map(len, packed.values())))
        # Deflate stores noise at a little over 8 bits a byte; the first pass
        # measures by how much, the second packs with that taken into account.
        total_data = sum(sizes.values())
        cost = 1.0
        for _ in range(2):
            packable = min(0.9, max(0.0, 1 - want_data_packed / (total_data * cost)))
            for n in data_names:
                contents[n] = data_bytes(n, sizes[n], packable)
            data_packed = dict(zip(data_names, pool.map(lambda n: deflate(contents[n]), data_names)))
            cost *= sum(map(len, data_packed.values())) / (total_data * (1 - packable) * cost)
        packed.update(data_packed)

    return [(n, gbk[n], n.endswith("/"), contents.get(n, b""), packed.get(n, b"")) for n in names]


def write_zip(path, entries):
    time_, date = dos_time_date(MTIME)
    central = []
    tmp = path + ".tmp"
    with open(tmp, "wb", buffering=1 << 20) as f:
        offset = 0
        for _, gbk_name, is_dir, data, packed in entries:
            if is_dir:
                flags, method, crc, csize, usize, attrs = 0, 0, 0, 0, 0, DIR_ATTRS
            else:
                flags, method, attrs = FLAG_MAX_COMPRESSION, 8, FILE_ATTRS
                crc, csize, usize = zlib.crc32(data), len(packed), len(data)
            common = struct.pack("<HHHHHIIIH", VERSION_NEEDED, flags, method, time_, date,
                                 crc, csize, usize, len(gbk_name))
            local = b"PK\x03\x04" + common + struct.pack("<H", len(LOCAL_EXTRA)) + gbk_name + LOCAL_EXTRA
            f.write(local)
            f.write(packed)
            central.append(b"PK\x01\x02" + struct.pack("<H", VERSION_MADE_BY) + common
                           + struct.pack("<HHHHII", len(CENTRAL_EXTRA), 0, 0, 0, attrs, offset)
                           + gbk_name + CENTRAL_EXTRA)
            offset += len(local) + len(packed)
        cd = b"".join(central)
        f.write(cd)
        f.write(b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries),
                                            len(cd), offset, 0))
    os.replace(tmp, path)


def write_tree(root, entries):
    """The same files as plain files (UTF-8 names), for comparing an extraction."""
    for name, _, is_dir, data, _ in entries:
        target = os.path.join(root, *name.rstrip("/").split("/"))
        if is_dir:
            os.makedirs(target, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
            os.utime(target, (ATIME, MTIME))


def main():
    ap = argparse.ArgumentParser(description="Build the stand-in product's payload ZIP.")
    ap.add_argument("--drovanth", required=True, help="the stand-in product program (drovanth.exe)")
    ap.add_argument("--uninstall", required=True, help="the stand-in uninstaller (Uninstall.exe)")
    ap.add_argument("--out", required=True, help="the ZIP file to write")
    ap.add_argument("--tree", help="also write the product's files into this folder")
    args = ap.parse_args()

    try:
        with open(args.drovanth, "rb") as f:
            drovanth = f.read()
        with open(args.uninstall, "rb") as f:
            uninstall = f.read()
    except OSError as e:
        sys.exit(f"make_payload: {e}")
    entries = build(drovanth, uninstall)
    write_zip(args.out, entries)
    if args.tree:
        write_tree(args.tree, entries)


if __name__ == "__main__":
    main()
