#!/usr/bin/env python3
"""Writes the delivered sample workbooks and the .xls test fixture.

No C or C++ library on Debian writes the Excel 97-2003 format, so the .xls
files are made once with python3-xlwt (Debian package) and committed:

    python3 resources/samples/make_samples.py

sample.xlsx is written by hand (an .xlsx is zipped XML) so that both samples
come from the same rows.
"""
import datetime
import os
import zipfile
from xml.sax.saxutils import escape

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, '..', '..', 'tests', 'maintenance', 'fixtures')

# The headings are the stored F_Field values of cfg_import for t_employee.
HEADINGS = ['编号', '姓名', '性别', '部门', '职务', '联系电话', '银行帐号', '备注']
SAMPLE = [
    ['0001', '张三', '男', '裁剪车间', '组长', '13800138000', '6222020200001234567', ''],
    ['0002', '李四', '女', '缝纫车间', '车工', '13900139000', '6222020200007654321', ''],
    ['0003', '王五', '男', '包装车间', '', '', '', '试用期'],
]


def write_xls(path, sheets):
    book = xlwt.Workbook(encoding='utf-8')
    text = xlwt.easyxf(num_format_str='@')
    date = xlwt.easyxf(num_format_str='yyyy-mm-dd')
    for name, rows in sheets:
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None or value == '':
                    continue
                if isinstance(value, datetime.date):
                    sheet.write(r, c, value, date)
                elif isinstance(value, (int, float)):
                    sheet.write(r, c, value)
                else:
                    sheet.write(r, c, value, text)
    book.save(path)


def write_xlsx(path, sheet_name, rows):
    def cell(r, c, value):
        ref = chr(ord('A') + c) + str(r + 1)
        return '<c r="%s" t="inlineStr" s="1"><is><t>%s</t></is></c>' % (ref, escape(value))
    body = ''.join('<row r="%d">%s</row>' % (r + 1, ''.join(cell(r, c, v) for c, v in enumerate(row) if v))
                   for r, row in enumerate(rows))
    files = {
        '[Content_Types].xml':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
            '</Types>',
        '_rels/.rels':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        'xl/_rels/workbook.xml.rels':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
            '</Relationships>',
        'xl/workbook.xml':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<sheets><sheet name="%s" sheetId="1" r:id="rId1"/></sheets></workbook>' % escape(sheet_name),
        'xl/styles.xml':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<fonts count="1"><font><sz val="11"/><name val="宋体"/></font></fonts>'
            '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
            '<borders count="1"><border/></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
            '<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>'
            '</styleSheet>',
        'xl/worksheets/sheet1.xml':
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<cols><col min="1" max="8" width="14" customWidth="1"/></cols>'
            '<sheetData>%s</sheetData></worksheet>' % body,
    }
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, content in files.items():
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, content.encode('utf-8'))


write_xls(os.path.join(HERE, 'sample.xls'), [('员工资料', [HEADINGS] + SAMPLE)])
write_xlsx(os.path.join(HERE, 'sample.xlsx'), '员工资料', [HEADINGS] + SAMPLE)

# The fixture of the import tests: a text code with leading zeros, a numeric
# code, a numeric phone number, a date, a blank row, quotes and blanks.
write_xls(os.path.join(FIXTURES, 'employees.xls'), [
    ('员工 "甲"', [
        HEADINGS + ['入职日期'],
        ['0012', '张三', '男', '裁剪车间', '组长', 13800138000, '6222 0200', '说 "好"', datetime.date(2024, 3, 5)],
        [1001, '李四', '女', '缝纫车间', '', 8765.5, '', '', None],
        [],
        ['a7', '王五', '', '', '', '', '', '', None],
    ]),
    ('其他', [['x'], [1]]),
])
