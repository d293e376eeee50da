# Writes elle.xlsx: a workbook whose XML is written by hand, with what other writers may produce
# (prefixed element names, cells and rows without references, phonetic runs, ISO date cells,
# formula text results, error cells, a first sheet that is not the first file).
# Run with Debian's interpreter: /usr/bin/python3 elle_fixture.py
import zipfile

NS = 'xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
files = {
    "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?>'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/></Types>',
    "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
    'Target="kitap/defter.xml"/></Relationships>',
    "kitap/defter.xml": '<?xml version="1.0" encoding="UTF-8"?>'
    f'<x:workbook {NS} {REL}><x:sheets>'
    '<x:sheet name="Birinci" sheetId="7" r:id="s2"/><x:sheet name="Son" sheetId="3" r:id="s1"/>'
    '<x:sheet name="Ozel" sheetId="9" r:id="s4"/>'
    '</x:sheets></x:workbook>',
    "kitap/_rels/defter.xml.rels": '<?xml version="1.0" encoding="UTF-8"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sayfalar/a.xml"/>'
    '<Relationship Id="s2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sayfalar/b.xml"/>'
    '<Relationship Id="s3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="metinler.xml"/>'
    '<Relationship Id="s4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/kitap/sayfalar/c.xml"/>'
    '</Relationships>',
    "kitap/metinler.xml": '<?xml version="1.0" encoding="UTF-8"?>'
    f'<x:sst {NS} count="3" uniqueCount="3">'
    '<x:si><x:t>Ad</x:t></x:si>'
    '<x:si><x:r><x:t>Tok</x:t></x:r><x:r><x:rPr><x:b/></x:rPr><x:t>yo</x:t></x:r><x:rPh sb="0" eb="2"><x:t>トウキョウ</x:t></x:rPh></x:si>'
    '<x:si><x:t xml:space="preserve"> a&amp;b </x:t></x:si>'
    '</x:sst>',
    "kitap/sayfalar/a.xml": f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet {NS}><x:sheetData>'
    '<x:row><x:c t="inlineStr"><x:is><x:t>son sayfa</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>',
    "kitap/sayfalar/b.xml": f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet {NS}><x:sheetData>'
    '<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="inlineStr"><x:is><x:t>Not</x:t></x:is></x:c>'
    '<x:c t="inlineStr"><x:is><x:t>Tarih</x:t></x:is></x:c><x:c t="inlineStr"><x:is><x:t>Sonuc</x:t></x:is></x:c></x:row>'
    '<x:row><x:c t="s"><x:v>1</x:v></x:c><x:c t="s"><x:v>2</x:v></x:c><x:c t="d"><x:v>2026-02-03T04:05:06</x:v></x:c>'
    '<x:c t="str"><x:f>A2&amp;"!"</x:f><x:v>Tokyo!</x:v></x:c></x:row>'
    '<x:row r="4"><x:c r="B4" t="e"><x:v>#DIV/0!</x:v></x:c><x:c><x:v>1.5E3</x:v></x:c></x:row>'
    '</x:sheetData></x:worksheet>',
    # Markup a scanner must step over: comments, CDATA, references, '>' in an attribute value,
    # line ends, self-closing cells and values, single quotes.
    "kitap/sayfalar/c.xml": f'<?xml version="1.0" encoding="UTF-8"?><!-- baş --><x:worksheet {NS}><x:sheetData>'
    '<x:row r="1"><!-- yorum --><x:c r="A1" x:ek="a>b" t="inlineStr"><x:is><x:t>&#199;i&#x11F; &lt;&amp;&gt; &quot;&apos;</x:t></x:is></x:c>'
    '<x:c r="B1" s="0"/><x:c r=\'C1\' t=\'inlineStr\'><x:is><x:t><![CDATA[<ham> & metin]]></x:t></x:is></x:c>'
    '<x:c r="D1" t="inlineStr"><x:is><x:t>iki\r\nsatır</x:t></x:is></x:c><x:c r="E1"><x:v/></x:c>'
    '<x:c r="F1"><x:f>1+1</x:f><x:v> 2 </x:v></x:c><?islem veri?></x:row></x:sheetData></x:worksheet>',
}
with zipfile.ZipFile("elle.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in files.items():
        z.writestr(name, text.encode("utf-8"))

# The same workbook with a sheet whose XML breaks off in the middle of a cell.
with zipfile.ZipFile("bozuk_sayfa.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in files.items():
        if name == "kitap/sayfalar/b.xml":
            text = text[: text.index("<x:c t=\"d\">") + 8]
        z.writestr(name, text.encode("utf-8"))
