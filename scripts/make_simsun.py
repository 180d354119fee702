#!/usr/bin/python3
"""Writes a copy of WenQuanYi Zen Hei whose family is named SimSun / 宋体, so that GDI+ under Wine finds
the face the pages ask for."""
import sys

from fontTools.ttLib import TTCollection

source, target = sys.argv[1], sys.argv[2]
font = TTCollection(source).fonts[0]
names = font["name"]
for record in list(names.names):
    if record.nameID in (1, 4, 16):
        names.removeNames(nameID=record.nameID)
    elif record.nameID == 6:
        names.removeNames(nameID=6)
for name_id in (1, 4, 16):
    names.setName("SimSun", name_id, 3, 1, 0x409)
    names.setName("宋体", name_id, 3, 1, 0x804)
names.setName("SimSun", 6, 3, 1, 0x409)
font.save(target)
