#!/usr/bin/python3
"""Makes the workbook fixtures of the report tests.

Run from anywhere: python3 tests/data/reports/make_fixtures.py
The files are committed; the tests only read them. Debian's python3-xlwt
writes the ".xls" files, python3-openpyxl the ".xlsx" ones; the cell test
".xlsx" is put together by hand so that it holds what those writers never
write (inline strings, rich-text runs, sheets out of order, sparse cells).
"""

import datetime
import os
import zipfile

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = ["Дата", "Инструмент", "Лот", "Цена", "Сообщение", "Своп", "Прибыль", "Баланс", "Комментарий"]
PREAMBLE = [["Краткий отчет по счету 1234567"], ["Период: 15.03.2024 - 20.03.2024"], []]


def report(rows):
    """Preamble, header and data rows: the header lands on row 4."""
    return PREAMBLE + [HEADER] + rows


# One position: an opening and a closing row of the same instrument.
ONE_POSITION = report([
    ["15.03.2024 10:30", "gbp/usd", 10000, "1,5774", "Открыли позицию", "", "", 1000, " sl "],
    ["15.03.2024 14:05", "gbp/usd", -10000, "1,5700", "Закрыть позицию", "", -74, 926, ""],
])

# Two interleaved instruments, a closing row without an opening row first,
# dates written with ",", prices with "," and "."; then a repeated header and
# rows that must not be read.
INTERLEAVED = report([
    ["18,03,2024 09:00", "USD/CHF", -10000, "0,8850", "Закрыть позицию", "", "", 2000, ""],
    ["18,03,2024 09:15", "EUR/USD", 10000, "1.0850", "Открыли позицию", "", "", 2000, "первая"],
    ["18,03,2024 09:20", "GBP/USD", -20000, "1,2700", "Открыли позицию", "", "", 2000, ""],
    ["18,03,2024 11:40", "EUR/USD", -10000, "1,0900", "Закрыть позицию", "", 50, 2050, ""],
    ["18,03,2024 12:00", "GBP/USD", 10000, "1,2680", "Частично закрыли", "", "", 2050, ""],
    ["18,03,2024 16:45", "GBP/USD", 10000, "1,2650", "Закрыть позицию", "", 70, 2120, "конец"],
    ["", "", "", "", "Сообщение", "", "", "", ""],
    ["19,03,2024 10:00", "EUR/USD", 10000, "1,0800", "Открыли позицию", "", "", 2120, ""],
    ["19,03,2024 11:00", "EUR/USD", -10000, "1,0700", "Закрыть позицию", "", -100, 2020, ""],
])

# A complete position, then a position whose lot cell is no number.
BAD_CELL = report([
    ["20.03.2024 09:00", "EUR/USD", 10000, "1,0850", "Открыли позицию", "", "", 1000, ""],
    ["20.03.2024 10:00", "EUR/USD", -10000, "1,0900", "Закрыть позицию", "", 50, 1050, ""],
    ["20.03.2024 11:00", "EUR/USD", "десять", "1,0900", "Открыли позицию", "", "", 1050, ""],
    ["20.03.2024 12:00", "EUR/USD", -10000, "1,0950", "Закрыть позицию", "", 50, 1100, ""],
])

# A short position closed by two closing rows: the second must not replay the
# opening again.
TWO_CLOSES = report([
    ["21.03.2024 09:00", "GBP/USD", -20000, "1,2700", "Открыли позицию", "", "", 1000, ""],
    ["21.03.2024 10:00", "GBP/USD", 10000, "1,2680", "Закрыть позицию", "", "", 1020, ""],
    ["21.03.2024 11:00", "GBP/USD", 10000, "1,2650", "Закрыть позицию", "", "", 1070, ""],
])


def write_xls(name, rows, date_cells=False):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Отчет")
    date_style = xlwt.easyxf(num_format_str="dd.mm.yyyy hh:mm")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value == "":
                continue
            if date_cells and c == 0 and r > len(PREAMBLE):
                sheet.write(r, c, datetime.datetime.strptime(value, "%d.%m.%Y %H:%M"), date_style)
            else:
                sheet.write(r, c, value)
    book.add_sheet("Второй").write(0, 0, "Дата")  # never read: only the first sheet counts
    book.save(os.path.join(HERE, name))


FIXED_TIME = datetime.datetime(2024, 3, 15)


def normalise_zip(path):
    """Rewrites an archive with fixed entry times, so a new run gives the same bytes."""
    with zipfile.ZipFile(path) as archive:
        parts = [(info.filename, archive.read(info.filename)) for info in archive.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in parts:
            archive.writestr(zipfile.ZipInfo(name, FIXED_TIME.timetuple()[:6]), data, zipfile.ZIP_DEFLATED)


def write_xlsx(name, rows, date_cells=False):
    book = openpyxl.Workbook()
    book.properties.created = book.properties.modified = FIXED_TIME
    sheet = book.active
    sheet.title = "Отчет"
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value == "":
                continue
            cell = sheet.cell(row=r, column=c)
            if date_cells and c == 1 and r > len(PREAMBLE) + 1:
                cell.value = datetime.datetime.strptime(value, "%d.%m.%Y %H:%M")
                cell.number_format = "dd.mm.yyyy hh:mm"
            else:
                cell.value = value
    book.create_sheet("Второй")["A1"] = "Дата"
    book.save(os.path.join(HERE, name))
    normalise_zip(os.path.join(HERE, name))


def write_cells_xls():
    """Cell kinds as FreeXL reads them."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Ячейки")
    sheet.write(0, 0, "Текст")
    sheet.write(0, 1, 42)
    sheet.write(0, 2, 1.5675)
    sheet.write(1, 0, datetime.date(2024, 3, 15), xlwt.easyxf(num_format_str="dd.mm.yyyy"))
    sheet.write(1, 1, datetime.datetime(2024, 3, 15, 10, 30), xlwt.easyxf(num_format_str="dd.mm.yyyy hh:mm"))
    sheet.write(1, 2, " 1,25 ")
    sheet.write(11, 27, "AB12")
    book.save(os.path.join(HERE, "cells.xls"))


CELLS_WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="0"/>
<sheets><sheet name="Первый" sheetId="2" r:id="rId7"/><sheet name="Второй" sheetId="1" r:id="rId1"/></sheets>
</workbook>"""

CELLS_WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/../worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>"""

CELLS_ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

CELLS_STRINGS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>Дата</t></si>
<si><r><rPr><b/></rPr><t>Закрыть </t></r><r><t>позицию</t></r><rPh sb="0" eb="1"><t>ФОНЕТИКА</t></rPh></si>
<si><t xml:space="preserve"> с пробелами </t></si>
<si><t>строка_x000D_два_x005F_x0041_</t></si>
</sst>"""

CELLS_STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd\\.mm\\.yyyy\\ hh:mm"/><numFmt numFmtId="165" formatCode="0.0000"/></numFmts>
<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="20"/></cellXfs>
</styleSheet>"""

# The sheet the workbook lists first, though the archive holds it second.
CELLS_FIRST_SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row r="1">
 <x:c r="A1" t="s"><x:v>0</x:v></x:c>
 <x:c r="B1" t="s"><x:v>1</x:v></x:c>
 <x:c r="C1" t="s"><x:v>2</x:v></x:c>
 <x:c r="D1" t="inlineStr"><x:is><x:t>Открыли позицию</x:t></x:is></x:c>
 <x:c r="E1" t="str"><x:f>"1,"&amp;"5675"</x:f><x:v>1,5675</x:v></x:c>
</x:row>
<x:row r="2">
 <x:c r="A2"><x:v>42</x:v></x:c>
 <x:c><x:v>-10000</x:v></x:c>
 <x:c s="3"><x:v>1.5</x:v></x:c>
 <x:c r="E2" t="b"><x:v>1</x:v></x:c>
 <x:c r="F2" t="e"><x:v>#DIV/0!</x:v></x:c>
 <x:c r="G2" s="1"/>
</x:row>
<x:row r="3">
 <x:c r="A3" s="1"><x:v>45366</x:v></x:c>
 <x:c r="B3" s="2"><x:v>45366.4375</x:v></x:c>
 <x:c r="C3" s="4"><x:v>0.4375</x:v></x:c>
</x:row>
<x:row>
 <x:c t="inlineStr"><x:is><x:r><x:t>без </x:t></x:r><x:r><x:t>ссылки</x:t></x:r></x:is></x:c>
</x:row>
<x:row r="5"><x:c r="A5" t="s"><x:v>3</x:v></x:c></x:row>
<x:row r="12"><x:c r="AB12" t="inlineStr"><x:is><x:t>AB12</x:t></x:is></x:c></x:row>
</x:sheetData>
</x:worksheet>"""

CELLS_SECOND_SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>второй лист</t></is></c></row></sheetData>
</worksheet>"""

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/strings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>"""


def write_cells_xlsx():
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", CELLS_ROOT_RELS),
        ("xl/workbook.xml", CELLS_WORKBOOK),
        ("xl/_rels/workbook.xml.rels", CELLS_WORKBOOK_RELS),
        ("xl/worksheets/sheet1.xml", CELLS_SECOND_SHEET),
        ("xl/worksheets/sheet2.xml", CELLS_FIRST_SHEET),
        ("xl/strings.xml", CELLS_STRINGS),
        ("xl/styles.xml", CELLS_STYLES),
    ]
    with zipfile.ZipFile(os.path.join(HERE, "cells.xlsx"), "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts:
            archive.writestr(zipfile.ZipInfo(name, FIXED_TIME.timetuple()[:6]), text.encode("utf-8"),
                             zipfile.ZIP_DEFLATED)


def write_broken_files():
    with open(os.path.join(HERE, "report_one_position.xlsx"), "rb") as good:
        whole = good.read()
    with open(os.path.join(HERE, "corrupt.xlsx"), "wb") as out:
        out.write(whole[: len(whole) // 2])  # the archive's directory is cut off
    with open(os.path.join(HERE, "report_one_position.xls"), "rb") as good:
        whole = good.read()
    with open(os.path.join(HERE, "corrupt.xls"), "wb") as out:
        out.write(whole[:512] + bytes(range(256)) * 4)  # a header, then rubbish
    # A sound archive whose sheet is no XML.
    with zipfile.ZipFile(os.path.join(HERE, "bad_xml.xlsx"), "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in [("_rels/.rels", CELLS_ROOT_RELS), ("xl/workbook.xml", CELLS_WORKBOOK),
                           ("xl/_rels/workbook.xml.rels", CELLS_WORKBOOK_RELS),
                           ("xl/worksheets/sheet2.xml", "<worksheet><sheetData><row><c>")]:
            archive.writestr(zipfile.ZipInfo(name, FIXED_TIME.timetuple()[:6]), text.encode("utf-8"),
                             zipfile.ZIP_DEFLATED)
    with open(os.path.join(HERE, "not_a_workbook.xls"), "wb") as out:
        out.write("Дата;Инструмент\r\n".encode("cp1251"))


def main():
    write_xls("report_one_position.xls", ONE_POSITION)
    write_xlsx("report_one_position.xlsx", ONE_POSITION, date_cells=True)
    write_xls("report_interleaved.xls", INTERLEAVED)
    write_xlsx("report_interleaved.xlsx", INTERLEAVED)
    write_xls("report_bad_cell.xls", BAD_CELL, date_cells=True)
    write_xlsx("report_bad_cell.xlsx", BAD_CELL)
    write_xlsx("report_two_closes.xlsx", TWO_CLOSES)
    write_cells_xls()
    write_cells_xlsx()
    write_broken_files()


if __name__ == "__main__":
    main()
