#!/usr/bin/env python3
"""Writes the workbooks that grow across parts: each kind holds far more of one thing than a real
workbook (shared strings, relationships, sheets, cell formats, cells of one wide sheet, or XML spread
over several parts), in three sizes:
  regressions  fuzz/regressions/xlsx/budget-*.xlsx  past a lowered budget, well under the real one
               (and one workbook of 1,001 sheets, past the real one)
  seeds        fuzz/corpus/xlsx/grow-*.xlsx         a few of each, for the fuzzer to multiply
  --full DIR   the sizes that once took minutes and gigabytes, to time the reader by hand
"""
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
RNS = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
PKG = 'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"'
TYPE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
COLUMNS = 16384


def rel(rid, kind, target):
    return f'<Relationship Id="{rid}" Type="{TYPE}{kind}" Target="{target}"/>'


def repeat(text, count, chunk=100_000):
    """`text` `count` times, in pieces that stay small."""
    while count > 0:
        n = min(count, chunk)
        yield text * n
        count -= n


def filler(size):
    """About `size` bytes that hold nothing: comments of a kilobyte."""
    return repeat('<!--' + ' ' * 1000 + '-->', size // 1007)


def workbook(path, strings=1, relationships=0, sheets=1, styles=1, rows=1, columns=2, padding=0):
    """One workbook; each argument is how many of that thing it holds."""
    root = [f'<?xml version="1.0"?><Relationships {PKG}>', rel('rId1', 'officeDocument', 'xl/workbook.xml'),
            '</Relationships>']
    book = [f'<?xml version="1.0"?><workbook {NS} {RNS}><sheets>',
            (f'<sheet name="S{i}" sheetId="{i + 1}" r:id="rId1"/>' for i in range(sheets)), '</sheets></workbook>']
    rels = [f'<?xml version="1.0"?><Relationships {PKG}>', rel('rId1', 'worksheet', 'worksheets/sheet1.xml'),
            rel('rId2', 'sharedStrings', 'sharedStrings.xml'), rel('rId3', 'styles', 'styles.xml'),
            (rel(f'rIdx{i}', 'worksheet', f'worksheets/x{i}.xml') for i in range(relationships)), '</Relationships>']
    shared = [f'<?xml version="1.0"?><sst {NS}><si><t>Kod</t></si>', repeat('<si/>', strings - 1),
              filler(padding), '</sst>']
    style = [f'<?xml version="1.0"?><styleSheet {NS}><cellXfs>', repeat('<xf numFmtId="0"/>', styles),
             '</cellXfs></styleSheet>']
    # The header row holds numbers, so the wide rows count as cells and headers, not as texts.
    header = ['<row r="1"><c r="A1" t="s"><v>0</v></c>', (f'<c><v>{c}</v></c>' for c in range(1, columns)), '</row>']
    body = ((f'<row r="{r}">', '<c><v>1</v></c>' * columns, '</row>') for r in range(2, rows + 1))
    sheet = [f'<?xml version="1.0"?><worksheet {NS}>', filler(padding), '<sheetData>', header,
             (piece for row in body for piece in row), '</sheetData></worksheet>']
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, parts in (('[Content_Types].xml', ['<?xml version="1.0"?><Types/>']), ('_rels/.rels', root),
                            ('xl/workbook.xml', book), ('xl/_rels/workbook.xml.rels', rels),
                            ('xl/sharedStrings.xml', shared), ('xl/styles.xml', style),
                            ('xl/worksheets/sheet1.xml', sheet)):
            with z.open(name, 'w', force_zip64=True) as out:
                write(out, parts)


def write(out, parts):
    """Texts, or nested iterables of them, in order."""
    for part in parts:
        if isinstance(part, str):
            out.write(part.encode())
        else:
            write(out, part)


def kinds(scale):
    """The kinds at a scale: 1 is the size of the regressions."""
    return {
        'shared-strings': dict(strings=20_000 * scale),
        'relationships': dict(relationships=2_000 * scale),
        'sheets': dict(sheets=200 * scale),
        'cell-formats': dict(styles=2_000 * scale),
        'wide-rows': dict(rows=10 * scale, columns=COLUMNS),
        'together': dict(relationships=2_000 * scale, strings=20_000 * scale, rows=10 * scale, columns=COLUMNS),
        'bytes-across-parts': dict(padding=2_500_000 * scale),
    }


def parts_workbook(path, shared, rows=(), sheet_attributes='', sheet_data=None, styles=None):
    """A workbook whose sheet's rows refer to shared strings: `rows` holds, per row, the index of each
    cell's string; `sheet_data`, when given, is the sheet's data as written instead; `styles`, when
    given, the XML of a styles part."""
    root = [f'<?xml version="1.0"?><Relationships {PKG}>', rel('rId1', 'officeDocument', 'xl/workbook.xml'),
            '</Relationships>']
    book = [f'<?xml version="1.0"?><workbook {NS} {RNS}><sheets>',
            f'<sheet name="Sayfa1" sheetId="1" r:id="rId1"{sheet_attributes}/>', '</sheets></workbook>']
    rels = [f'<?xml version="1.0"?><Relationships {PKG}>', rel('rId1', 'worksheet', 'worksheets/sheet1.xml'),
            rel('rId2', 'sharedStrings', 'sharedStrings.xml'),
            rel('rId3', 'styles', 'styles.xml') if styles is not None else '', '</Relationships>']
    items = [f'<?xml version="1.0"?><sst {NS}>', (f'<si><t>{text}</t></si>' for text in shared), '</sst>']
    if sheet_data is None:
        sheet_data = ''.join(f'<row r="{r + 1}">' + ''.join(f'<c t="s"><v>{i}</v></c>' for i in row) + '</row>'
                             for r, row in enumerate(rows))
    sheet = [f'<?xml version="1.0"?><worksheet {NS}><sheetData>', sheet_data, '</sheetData></worksheet>']
    entries = (('[Content_Types].xml', ['<?xml version="1.0"?><Types/>']), ('_rels/.rels', root),
               ('xl/workbook.xml', book), ('xl/_rels/workbook.xml.rels', rels),
               ('xl/sharedStrings.xml', items), ('xl/worksheets/sheet1.xml', sheet))
    if styles is not None:
        entries += (('xl/styles.xml', [styles]),)
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, parts in entries:
            with z.open(name, 'w') as out:
                write(out, parts)


def crafted():
    """Workbooks that once took the reader minutes, gigabytes or a sanitizer's abort."""
    folder = os.path.join(HERE, 'regressions', 'xlsx')
    # Ten columns of the account template in a hundred rows, every cell on one shared string of
    # 1,048,575 characters: a cell holds 32,767.
    columns = ['CariKodu', 'CariUnvani', 'CariAdres', 'CariIlce', 'CariSehir', 'CariUlke', 'CariPostaKodu',
               'CariTelefon', 'CariVergiDairesi', 'CariVergiNo']
    parts_workbook(os.path.join(folder, 'cell-past-spreadsheet-limit.xlsx'), columns + ['x' * 1_048_575],
                   [list(range(10))] + [[10] * 10 for _ in range(100)])
    # A document line of a known stock whose other cells are on that string.
    lines = ['StokKodu', 'Miktar', 'BirimFiyat', 'KdvOrani', 'Indirim1', 'Indirim2', 'Indirim3', 'Birim',
             'SatirAciklamasi', 'OzelKod', 'SeriLotNo']
    parts_workbook(os.path.join(folder, 'document-lines-past-cell-limit.xlsx'), lines + ['STK0004', 'x' * 1_048_575],
                   [list(range(11)), [11] + [12] * 10])
    # Each cell within the limit, 1,600 cells on one string of 32,767: past the characters of a workbook.
    parts_workbook(os.path.join(folder, 'texts-past-characters-limit.xlsx'), ['CariKodu', 'CariUnvani', 'y' * 32_767],
                   [[0, 1]] + [[2, 2] for _ in range(800)])
    # One element of 60,000 attributes in workbook.xml.
    parts_workbook(os.path.join(folder, 'many-attributes.xlsx'), ['Kod'], [[0]],
                   ''.join(f' a{i}="1"' for i in range(60_000)))
    # Row numbers past a signed int, and one that narrows to row 1.
    parts_workbook(os.path.join(folder, 'row-past-int.xlsx'), ['Kod'],
                   sheet_data='<row r="2147483648"><c t="s"><v>0</v></c></row>')
    parts_workbook(os.path.join(folder, 'row-wraps-to-one.xlsx'), ['Kod'],
                   sheet_data='<row r="4294967297"><c t="s"><v>0</v></c></row>')
    namespace_workbooks(folder)


def namespace_workbooks(folder):
    """Workbooks whose XML holds far more than a writer declares or keeps."""
    # 48 elements nested in the styles, each declaring 250 namespaces, around names of the first
    # prefix: each name was a search through 12,000 declarations (two million names, 18 MB of XML).
    opening = ''.join('<d' + ''.join(f' xmlns:n{level}_{i}="urn:{level}:{i}"' for i in range(250)) + '>'
                      for level in range(48))
    parts_workbook(os.path.join(folder, 'namespaces-nested.xlsx'), ['Kod'], [[0]],
                   styles=f'<styleSheet {NS}>' + opening + '<n0_0:x/>' * 2_000_000 + '</d>' * 48 + '</styleSheet>')
    # Shared strings that no cell refers to, 40 as long as a cell holds.
    parts_workbook(os.path.join(folder, 'shared-strings-unused.xlsx'), ['Kod'] + ['z' * 32_767] * 40, [[0]])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--full':
        full = {'shared-strings': dict(strings=100_000_000), 'relationships': dict(relationships=10_000_000),
                'sheets': dict(sheets=10_000_000), 'wide-rows': dict(rows=2_040, columns=COLUMNS),
                'together': dict(relationships=10_000_000, strings=100_000_000, rows=2_040, columns=COLUMNS)}
        for name, counts in full.items():
            workbook(os.path.join(sys.argv[2], f'{name}.xlsx'), **counts)
        return
    for name, counts in kinds(1).items():
        workbook(os.path.join(HERE, 'regressions', 'xlsx', f'budget-{name}.xlsx'), **counts)
    # One past the real budget, small enough for a screen's test.
    workbook(os.path.join(HERE, 'regressions', 'xlsx', 'budget-sheets-past-default.xlsx'), sheets=1_001)
    seeds = {'strings': dict(strings=50), 'relationships': dict(relationships=20), 'sheets': dict(sheets=20),
             'formats': dict(styles=20), 'wide-rows': dict(rows=3, columns=200),
             'together': dict(strings=20, relationships=10, rows=3, columns=100)}
    for name, counts in seeds.items():
        workbook(os.path.join(HERE, 'corpus', 'xlsx', f'grow-{name}.xlsx'), **counts)
    crafted()


if __name__ == '__main__':
    main()
