#!/usr/bin/python3
"""Checks the licence agreement and the readme in wizard/long_texts.cpp.

Reads the two string literals from the source, turns them into the GBK bytes the compiler
(-fexec-charset=GBK) makes of them, and checks their size and line structure. Exits 1 and
names every mismatch; prints one summary line per text when all is well.

    /usr/bin/python3 resources/art/check_texts.py [path/to/long_texts.cpp]
"""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SOURCE = os.path.join(HERE, "..", "..", "wizard", "long_texts.cpp")

ESCAPES = {"r": "\r", "n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def unescape(body, where):
    out, i = [], 0
    while i < len(body):
        ch = body[i]
        if ch == "\\":
            esc = body[i + 1]
            if esc not in ESCAPES:
                # \x and octal escapes would sit outside the charset conversion; not used here
                raise ValueError(f"{where}: unsupported escape \\{esc}")
            out.append(ESCAPES[esc])
            i += 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def extract(source, name):
    """The value of `const char NAME[] = "..." "...";` with adjacent literals joined."""
    m = re.search(r"const\s+char\s+" + name + r"\s*\[\s*\]\s*=", source)
    if not m:
        raise ValueError(f"{name}: definition not found")
    pos, parts = m.end(), []
    gap = re.compile(r"(?:\s+|//[^\n]*)*")
    while True:
        pos = gap.match(source, pos).end()
        lit = LITERAL.match(source, pos)
        if not lit:
            break
        parts.append(unescape(lit.group(1), name))
        pos = lit.end()
    if not parts or not source.startswith(";", pos):
        raise ValueError(f"{name}: the initialiser is not a run of string literals ending in ';'")
    return "".join(parts)


def to_gbk(text, name, errors):
    try:
        data = text.encode("gbk")
    except UnicodeEncodeError as e:
        errors.append(f"{name}: {text[e.start]!r} (U+{ord(text[e.start]):04X}) is not in GBK")
        return None
    # The compiler converts with iconv; the two tables differ for a few punctuation marks.
    if shutil.which("iconv"):
        r = subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=text.encode("utf-8"),
                           capture_output=True)
        if r.returncode != 0 or r.stdout != data:
            errors.append(f"{name}: iconv's GBK bytes differ from Python's (a character mapped differently)")
    return data


def check_common(name, text, chars, size, nlines, errors):
    data = to_gbk(text, name, errors)
    if len(text) != chars:
        errors.append(f"{name}: {len(text)} characters, want {chars}")
    if data is not None and len(data) != size:
        errors.append(f"{name}: {len(data)} bytes in GBK, want {size}")
    lines = text.split("\r\n")
    if len(lines) != nlines:
        errors.append(f"{name}: {len(lines)} lines, want {nlines}")
    for i, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            errors.append(f"{name}: line {i} holds a lone CR or LF")
    return lines


def expect(cond, message, errors):
    if not cond:
        errors.append(message)


def check_licence(text, errors):
    name = "kLicenceText"
    lines = check_common(name, text, 1162, 2253, 18, errors)
    if len(lines) != 18:
        return
    L = lambda n: lines[n - 1]  # noqa: E731  (1-based, as one reads the text)
    expect(L(1).strip() and "许可协议" in L(1), f"{name}: line 1 is not the title", errors)
    expect(L(2) == "", f"{name}: line 2 is not empty", errors)
    expect(L(3).startswith("一、"), f"{name}: line 3 does not open section 一", errors)
    expect(len(L(4)) > 200, f"{name}: line 4 is not the long paragraph", errors)
    expect(L(5) == "  ", f"{name}: line 5 is not two blanks", errors)
    expect(L(6).startswith("二、"), f"{name}: line 6 does not open section 二", errors)
    for k in range(1, 8):
        indent = "\u3000" if k == 6 else "  "
        line = L(6 + k)
        expect(line.startswith(f"{indent}{k}）") and len(line) > len(indent) + 2,
               f"{name}: line {6 + k} is not clause {k}） indented by {indent!r}", errors)
    expect(L(14).startswith("三、"), f"{name}: line 14 is not section 三", errors)
    expect(L(15).startswith("四、"), f"{name}: line 15 is not section 四", errors)
    expect(L(16) == "", f"{name}: line 16 is not empty", errors)
    expect(L(17).endswith("公司"), f"{name}: line 17 is not the licensor's name", errors)
    expect(re.fullmatch(r"\d{4}年\d{1,2}月\d{1,2}日", L(18)) is not None, f"{name}: line 18 is not a date", errors)


def check_readme(text, errors):
    name = "kReadmeText"
    lines = check_common(name, text, 377, 717, 14, errors)
    if len(lines) != 14:
        return
    for i, line in enumerate(lines, 1):
        expect(line.strip() != "", f"{name}: line {i} is empty", errors)
    expect("说明" in lines[0], f"{name}: line 1 is not the title", errors)
    expect("介绍" in lines[1], f"{name}: line 2 is not the introduction heading", errors)
    expect("功能" in lines[6], f"{name}: line 7 is not the functions heading", errors)
    for i in range(8, 15):
        head, sep, tail = lines[i - 1].partition("：")
        expect(sep and head and tail and len(head) <= 6,
               f"{name}: line {i} is not 'function：description'", errors)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    with open(path, encoding="utf-8") as f:
        source = f.read()
    errors = []
    texts = {}
    for name in ("kLicenceText", "kReadmeText"):
        try:
            texts[name] = extract(source, name)
        except ValueError as e:
            errors.append(str(e))
    if "kLicenceText" in texts:
        check_licence(texts["kLicenceText"], errors)
    if "kReadmeText" in texts:
        check_readme(texts["kReadmeText"], errors)
    if errors:
        for e in errors:
            print("check_texts:", e, file=sys.stderr)
        return 1
    for name, text in texts.items():
        print(f"{name}: {len(text)} characters, {len(text.encode('gbk'))} bytes in GBK, "
              f"{len(text.split(chr(13) + chr(10)))} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
