"""Seeds for the archive fuzzer: the payload's own layout with small data (its names, extra fields,
attributes and order, each file's data cut short) and hand-made archives of the kinds the reader meets.
    make_seeds.py <payload.zip> <corpus folder>"""
import io
import struct
import sys
import zipfile
import zlib
from pathlib import Path


class RawName(zipfile.ZipInfo):
    """An entry whose name goes into the archive as the bytes given (GBK here), with no UTF-8 flag."""
    __slots__ = ("raw",)

    def __init__(self, raw, date_time=(2020, 1, 8, 9, 30, 18)):
        super().__init__(raw.decode("cp437"), date_time)
        self.raw = raw

    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits


def archive(entries, **options):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", **options) as out:
        for name, content, method in entries:
            raw = name if isinstance(name, bytes) else name.encode("gbk")
            info = RawName(raw)
            info.compress_type = method
            info.external_attr = (0x41C0 << 16 | 0x10) if raw.endswith(b"/") else (0x8180 << 16 | 0x20)
            out.writestr(info, content)
    return data.getvalue()


def payload_layout(payload):
    """The payload re-packed with every file's data cut to a few bytes: its structure, fuzzable at speed."""
    data = io.BytesIO()
    with zipfile.ZipFile(payload) as source, zipfile.ZipFile(data, "w") as out:
        for info in source.infolist():
            copy = RawName(info.orig_filename.encode("cp437"), info.date_time)
            for field in ("compress_type", "external_attr", "create_system", "create_version", "extract_version",
                          "extra"):
                setattr(copy, field, getattr(info, field))
            out.writestr(copy, b"" if info.is_dir() else source.read(info)[:48])
    return data.getvalue()


def streamed():
    """Sizes and CRC in data descriptors after the data, as a writer that cannot seek leaves them."""
    class Unseekable(io.RawIOBase):
        def __init__(self):
            self.data = bytearray()

        def writable(self):
            return True

        def write(self, b):
            self.data += b
            return len(b)

    sink = Unseekable()
    with zipfile.ZipFile(sink, "w", zipfile.ZIP_DEFLATED) as out:
        with out.open("streamed.txt", "w") as entry:
            entry.write(b"written without seeking " * 20)
    return bytes(sink.data)


FILE_ATTRIBUTES = 0x8180 << 16 | 0x20


def local_header(name, method, data, size, crc):
    return struct.pack("<4sHHHHHIIIHH", b"PK\x03\x04", 20, 0, method, 0x4B6F, 0x5028, crc, len(data), size,
                       len(name), 0) + name


def central_record(name, method, data, size, crc, offset):
    return struct.pack("<4sHHHHHHIIIHHHHHII", b"PK\x01\x02", 20, 20, 0, method, 0x4B6F, 0x5028, crc, len(data),
                       size, len(name), 0, 0, 0, 0, FILE_ATTRIBUTES, offset) + name


def laid_out(body, records):
    """An archive of the bytes given, then central records standing after them, then the end record."""
    directory = b"".join(records)
    return body + directory + struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, len(records), len(records),
                                          len(directory), len(body), 0)


def sharing_bytes():
    """A stored entry whose data are the whole of a second entry, local header and data: the two share bytes."""
    inner_name, inner = b"b.txt", b"inner data"
    inner_entry = local_header(inner_name, 0, inner, len(inner), zlib.crc32(inner)) + inner
    outer_name = b"a.bin"
    outer = local_header(outer_name, 0, inner_entry, len(inner_entry), zlib.crc32(inner_entry)) + inner_entry
    return laid_out(outer, [
        central_record(outer_name, 0, inner_entry, len(inner_entry), zlib.crc32(inner_entry), 0),
        central_record(inner_name, 0, inner, len(inner), zlib.crc32(inner), 30 + len(outer_name))])


def trailing_compressed():
    """A deflated entry whose stated compressed size holds bytes past the end of its stream."""
    content = b"[kelvra]\r\nkey=value\r\n" * 4
    packer = zlib.compressobj(9, zlib.DEFLATED, -zlib.MAX_WBITS)
    packed = packer.compress(content) + packer.flush() + b"\x00trailing"
    name = b"config.ini"
    return laid_out(local_header(name, 8, packed, len(content), zlib.crc32(content)) + packed,
                    [central_record(name, 8, packed, len(content), zlib.crc32(content), 0)])


def other_local_name():
    """Entries whose local headers name other files, of the same length, than their central records."""
    body, records = b"", []
    for local, central, content in ((b"a.txt", b"b.txt", b"alpha"), (b"drovanth.exe", b"drovanth.dll", b"MZ")):
        records.append(central_record(central, 0, content, len(content), zlib.crc32(content), len(body)))
        body += local_header(local, 0, content, len(content), zlib.crc32(content)) + content
    return laid_out(body, records)


def main():
    payload, corpus = Path(sys.argv[1]), Path(sys.argv[2])
    corpus.mkdir(parents=True, exist_ok=True)
    stored, deflated = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
    seeds = {
        "payload-layout.zip": payload_layout(payload),
        "mixed.zip": archive([("kelvra/", b"", stored), ("kelvra/config.ini", b"[a]\r\nb=c\r\n" * 8, deflated),
                              ("drovanth.exe", b"MZ" + bytes(200), stored),
                              ("kelvra/苹果.png", b"\x89PNG" * 30, deflated)]),
        "zip64.zip": archive([("big.bin", bytes(range(256)) * 4, deflated), ("d/", b"", stored)],
                             allowZip64=True),
        "streamed.zip": streamed(),
        "commented.zip": archive([("a.txt", b"alpha", stored)]) [:-2] + struct.pack("<H", 5) + b"hello",
        "empty-entries.zip": archive([("a/", b"", stored), ("a/b/", b"", stored), ("a/b/empty.txt", b"", deflated)]),
        # Names the walk must refuse, a mutation away from names it accepts: a rule with a hole lets one
        # through at once, and the fuzzer's own checks of what was accepted fail the run.
        "hostile-names.zip": archive([("kelvra/", b"", stored), ("kelvra/../x.txt", b"x", stored)]),
        "hostile-device.zip": archive([("a.txt", b"a", stored), ("Nul.txt", b"x", stored), ("com1", b"x", stored)]),
        "hostile-dot.zip": archive([("a.txt.", b"x", stored), ("b ", b"x", stored)]),
        "hostile-case.zip": archive([("kelvra/", b"", stored), ("KELVRA/", b"", stored), ("a.txt", b"a", stored),
                                     ("A.TXT", b"x", deflated)]),
        "hostile-lead.zip": archive([("a.txt", b"a", stored), (b"a.txt.\x81", b"x", stored),
                                     (b"b\x81\x7f.txt", b"x", stored)]),
        # Layouts the walk must refuse: entries sharing bytes, compressed data running on past their
        # stream's end, local headers naming other files than their records, an end record cut short.
        "hostile-sharing.zip": sharing_bytes(),
        "hostile-trailing.zip": trailing_compressed(),
        "hostile-local-name.zip": other_local_name(),
        "hostile-short-end.zip": archive([("a.txt", b"alpha", stored)])[:-2],
    }
    with zipfile.ZipFile(io.BytesIO(seeds["zip64.zip"])) as check:
        assert check.infolist()
    forced = io.BytesIO()
    with zipfile.ZipFile(forced, "w") as out:
        with out.open("forced64.txt", "w", force_zip64=True) as entry:
            entry.write(b"zip64 extra fields " * 10)
    seeds["forced-zip64.zip"] = forced.getvalue()
    for name, data in seeds.items():
        (corpus / name).write_bytes(data)


if __name__ == "__main__":
    main()
