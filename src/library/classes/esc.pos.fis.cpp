/*
 * Lays out an 80 mm retail receipt and a character test page as ESC/POS bytes. EscPosFirma::mevcut
 * collects the firm's data and waits for the logo, then the synchronous olustur writes the receipt
 * from top to bottom through a Yazici, which holds the chosen character set and the growing
 * buffer. Text is first wrapped or set in columns as QString and only then encoded by yaz. Size,
 * bold and alignment commands persist in the printer, so each block switches off what it switched
 * on before the next begins.
 */
#include "library/classes/esc.pos.fis.h"

#include "library/classes/esc.pos.h"
#include "library/classes/ortak.h"
#include "library/classes/print.logo.h"
#include "library/classes/static.h"
#include "platform/platform.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Maps a Unicode code point to its byte in this code page. Only characters above 127 are listed,
// as yaz copies the rest directly; one missing here falls back to transliteration().
const QHash<uint, char> &cp857()
{
    static const QHash<uint, char> table {
        {0xC7, '\x80'}, {0xFC, '\x81'}, {0xE9, '\x82'}, {0xE2, '\x83'}, {0xE4, '\x84'}, {0xE0, '\x85'},
        {0xE5, '\x86'}, {0xE7, '\x87'}, {0xEA, '\x88'}, {0xEB, '\x89'}, {0xE8, '\x8A'}, {0xEF, '\x8B'},
        {0xEE, '\x8C'}, {0x131, '\x8D'}, {0xC4, '\x8E'}, {0xC5, '\x8F'}, {0xC9, '\x90'}, {0xE6, '\x91'},
        {0xC6, '\x92'}, {0xF4, '\x93'}, {0xF6, '\x94'}, {0xF2, '\x95'}, {0xFB, '\x96'}, {0xF9, '\x97'},
        {0x130, '\x98'}, {0xD6, '\x99'}, {0xDC, '\x9A'}, {0xF8, '\x9B'}, {0xA3, '\x9C'}, {0xD8, '\x9D'},
        {0x15E, '\x9E'}, {0x15F, '\x9F'}, {0xE1, '\xA0'}, {0xED, '\xA1'}, {0xF3, '\xA2'}, {0xFA, '\xA3'},
        {0xF1, '\xA4'}, {0xD1, '\xA5'}, {0x11E, '\xA6'}, {0x11F, '\xA7'}, {0xC2, '\xB6'}, {0xC0, '\xB7'},
        {0xA9, '\xB8'}, {0xE3, '\xC6'}, {0xC3, '\xC7'}, {0xBA, '\xD0'}, {0xCA, '\xD2'}, {0xCB, '\xD3'},
        {0xC8, '\xD4'}, {0xCD, '\xD6'}, {0xCE, '\xD7'}, {0xCF, '\xD8'}, {0xD4, '\xE2'}, {0xD2, '\xE3'},
        {0xD5, '\xE5'}, {0xDB, '\xEA'}, {0xD9, '\xEB'},
    };
    return table;
}

// Entries whose byte equals the code point are needed too, because yaz looks up everything above
// 127. The six that differ are Ğ, ğ, İ, ı, Ş and ş.
const QHash<uint, char> &cp1254()
{
    static const QHash<uint, char> table {
        {0xA3, '\xA3'}, {0xA9, '\xA9'}, {0xC2, '\xC2'}, {0xC7, '\xC7'}, {0xCE, '\xCE'}, {0x11E, '\xD0'},
        {0xD6, '\xD6'}, {0xDB, '\xDB'}, {0xDC, '\xDC'}, {0x130, '\xDD'}, {0x15E, '\xDE'}, {0xE2, '\xE2'},
        {0xE7, '\xE7'}, {0xEE, '\xEE'}, {0x11F, '\xF0'}, {0xF6, '\xF6'}, {0xFB, '\xFB'}, {0xFC, '\xFC'},
        {0x131, '\xFD'}, {0x15F, '\xFE'},
    };
    return table;
}

// The last resort for all character sets. Values are strings because one character may need two,
// as "TL" for ₺, which neither code page table holds.
const QHash<uint, const char *> &transliteration()
{
    static const QHash<uint, const char *> table {
        {0xC7, "C"}, {0xE7, "c"}, {0x11E, "G"}, {0x11F, "g"}, {0x130, "I"}, {0x131, "i"}, {0x15E, "S"},
        {0x15F, "s"}, {0xD6, "O"}, {0xF6, "o"}, {0xDC, "U"}, {0xFC, "u"}, {0xC2, "A"}, {0xE2, "a"},
        {0xCE, "I"}, {0xEE, "i"}, {0xDB, "U"}, {0xFB, "u"}, {0x20BA, "TL"}, {0x2013, "-"}, {0x2014, "-"},
        {0x2018, "'"}, {0x2019, "'"}, {0x201C, "\""}, {0x201D, "\""},
    };
    return table;
}

// QString::size() counts UTF-16 units, so an emoji would count as 2 although it prints as a single
// "?". Code points give the count the layout needs.
qsizetype uzunluk(const QString &text)
{
    return text.toUcs4().size();
}

// Cuts by code points, so a surrogate pair is never split. The cast only changes the element type:
// toUcs4 gives 32-bit uint values, while fromUcs4 takes char32_t.
QString ilk(const QString &text, qsizetype n)
{
    const auto codes = text.toUcs4();
    if (codes.size() <= n)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), n);
}

// Collects the bytes of one receipt.
class Yazici {
public:
    explicit Yazici(KarakterSeti set) : m_set(set) {}
    // Taking unsigned char lets bytes such as 0xFA stand in the braces without a narrowing error.
    Yazici &komut(std::initializer_list<unsigned char> bytes)
    {
        for (unsigned char b : bytes)
            m_out.append(char(b));
        return *this;
    }
    Yazici &satir(const QString &text)
    {
        m_out += EscPosFis::yaz(text, m_set);
        m_out.append('\n');
        return *this;
    }
    Yazici &ham(const QByteArray &bytes)
    {
        m_out += bytes;
        return *this;
    }
    // Has to be the first thing written, because ESC @ clears any setting made earlier.
    // Transliterated text is pure ASCII and needs no code table, so none is selected for it.
    void baslat(qint64 kodSayfaNo)
    {
        komut({0x1B, 0x40});
        if (m_set != KarakterSeti::translit)
            komut({0x1B, 0x74, static_cast<unsigned char>(kodSayfaNo & 0xFF)});
    }
    QByteArray bytes() const { return m_out; }

private:
    KarakterSeti m_set;
    QByteArray m_out;
};

} // namespace

QCoro::Task<EscPosFirma> EscPosFirma::mevcut()
{
    EscPosFirma f;
    if (Static::sistemAyarAktif(u"FisYaziciLogolu"_s)) {
        // ready() is asked only after prepare() has finished. If it still gives nothing,
        // logoRasteri stays empty and the receipt is printed without a logo.
        co_await PrintLogo::shared().prepare();
        if (const PrintLogo::Printed *logo = PrintLogo::shared().ready())
            f.logoRasteri = logo->fisRasteri;
    }
    f.unvan = Static::firmaUnvan();
    f.adres = Static::firmaAdres();
    f.ilce = Static::firmaIlce();
    f.sehir = Static::firmaSehir();
    f.tel = Static::firmaTel();
    f.vergiDairesi = Static::firmaVergiDairesi();
    f.vergiNo = Static::firmaVergiNo();
    f.kasiyer = Ortak::kullaniciAdi();
    co_return f;
}

QString EscPosFis::duzlestir(const QString &text)
{
    QString out;
    for (const uint c : text.toUcs4()) {
        if (c <= 127)
            out += QChar(char16_t(c));
        else if (auto it = transliteration().constFind(c); it != transliteration().constEnd())
            out += QLatin1String(*it);
        else
            out += u'?';
    }
    return out;
}

// Looks a character up in the chosen code page, then in the transliteration, and writes "?" when
// both fail. For example é is 0x82 in cp857, but "?" in cp1254, where neither table has it.
QByteArray EscPosFis::yaz(const QString &text, KarakterSeti karakterSeti)
{
    QByteArray out;
    if (karakterSeti == KarakterSeti::translit) {
        // duzlestir returns only ASCII, so narrowing each QChar to one byte loses nothing.
        for (QChar c : duzlestir(text))
            out.append(char(c.unicode()));
        return out;
    }
    const auto &table = karakterSeti == KarakterSeti::cp857 ? cp857() : cp1254();
    for (const uint c : text.toUcs4()) {
        if (c <= 127)
            out.append(char(c));
        else if (auto it = table.constFind(c); it != table.constEnd())
            out.append(*it);
        else if (auto t = transliteration().constFind(c); t != transliteration().constEnd())
            out.append(*t);
        else
            out.append('?');
    }
    return out;
}

// Wraps greedily at whitespace. At width 9, "Uzun ürün adı" gives "Uzun ürün" (4 + 1 + 4 = 9) and
// "adı". The result has at least one line: blank text gives a single empty one.
QStringList EscPosFis::bol(const QString &text, int genislik)
{
    QStringList lines;
    QString current;
    const QStringList words = text.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (!current.isEmpty() && uzunluk(current) + 1 + uzunluk(word) <= genislik) {
            current += u' ' + word;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        // A word wider than the line is cut to genislik and its remainder is dropped, so no
        // returned line exceeds the width.
        current = ilk(word, genislik);
    }
    if (!current.isEmpty())
        lines.append(current);
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QString EscPosFis::ikiSutun(const QString &sol, const QString &sag, int genislik)
{
    QString left = sol;
    const qsizetype r = uzunluk(sag);
    // The right text, usually an amount, is kept whole and the left one gives way. At width 48, a
    // left text of 45 with a right one of 8 is cut to 39, and 39 + 1 + 8 fills the line.
    if (uzunluk(left) + r + 1 > genislik) {
        // The clamp keeps the room from going negative when the right text alone fills the line;
        // the left text then disappears.
        const qsizetype room = std::clamp<qsizetype>(genislik - r - 1, 0, genislik);
        left = ilk(left, room);
    }
    // With "TOPLAM" and "1.234,56" at width 24 the gap is 24 - 6 - 8 = 10 spaces.
    const qsizetype gap = std::max<qsizetype>(1, genislik - uzunluk(left) - r);
    return left + QString(gap, u' ') + sag;
}

QString EscPosFis::cizgi(QChar karakter)
{
    return QString(kGenislik, karakter);
}

std::optional<QByteArray> EscPosFis::logoRasteri(const QByteArray &logo)
{
    return EscPos::logoRasteri(logo, kLogoGenislik);
}

QByteArray EscPosFis::olustur(const EscPosFisGirdisi &g, const EscPosFirma &firma, const QDateTime &simdi)
{
    Yazici w(g.karakterSeti);
    // 1-2: reset, code table, centred logo
    w.baslat(g.kodSayfaNo);
    w.komut({0x1B, 0x61, 0x01});
    // The raster made ahead wins, which saves decoding here. Raw image bytes are used only without
    // it, and if they cannot be decoded the receipt simply has no logo.
    if (firma.logoRasteri) {
        w.ham(*firma.logoRasteri);
    } else if (firma.logo) {
        if (auto raster = logoRasteri(*firma.logo))
            w.ham(*raster);
    }
    // 3-7: firm block
    w.komut({0x1D, 0x21, 0x01}).komut({0x1B, 0x45, 0x01});
    for (const QString &line : bol(Ortak::buyukHarf(firma.unvan), 24))
        w.satir(line);
    // Bold and double height must end here, or the address and everything below would be printed
    // in the title's style.
    w.komut({0x1B, 0x45, 0x00}).komut({0x1D, 0x21, 0x00});
    if (!firma.adres.trimmed().isEmpty()) {
        for (const QString &line : bol(firma.adres, kGenislik))
            w.satir(line);
    }
    if (!firma.ilce.trimmed().isEmpty() || !firma.sehir.trimmed().isEmpty())
        w.satir(QString(firma.ilce.trimmed() + u" / "_s + firma.sehir.trimmed()).trimmed());
    if (!firma.tel.trimmed().isEmpty())
        w.satir(u"Tel: "_s + firma.tel);
    // The tax number decides on this line: a tax office without a number is not printed.
    if (!firma.vergiNo.trimmed().isEmpty())
        w.satir(u"VD: "_s + firma.vergiDairesi + u"  VN: "_s + firma.vergiNo);
    // 8-13: title, number, date, cashier, customer
    w.komut({0x1B, 0x61, 0x00}).satir(cizgi(u'='));
    w.komut({0x1B, 0x61, 0x01}).komut({0x1B, 0x45, 0x01});
    w.satir(g.iade ? u"İADE FİŞİ"_s : u"SATIŞ FİŞİ"_s);
    w.komut({0x1B, 0x45, 0x00}).komut({0x1B, 0x61, 0x00}).satir(cizgi(u'='));
    const QString fisNo = g.baslik.fisNo.value_or(QString()).trimmed();
    // An invalid header date counts as missing, so simdi is shown instead of an empty text.
    const QDateTime tarih = g.baslik.tarih && g.baslik.tarih->isValid() ? *g.baslik.tarih : simdi;
    w.satir(ikiSutun(u"Fiş No : "_s + (fisNo.isEmpty() ? u"-"_s : fisNo), tarih.toString(u"dd.MM.yyyy HH:mm"_s)));
    if (!firma.kasiyer.trimmed().isEmpty())
        w.satir(u"Kasiyer: "_s + firma.kasiyer);
    if (!g.musteriAdi.trimmed().isEmpty())
        w.satir(u"Müşteri: "_s + g.musteriAdi);
    w.satir(cizgi()).satir(ikiSutun(u"ÜRÜN"_s, u"TUTAR"_s)).satir(cizgi());
    // 14: lines
    double araToplam = 0, kdvToplam = 0, indirimToplam = 0;
    int no = 0;
    for (const TblSiparisDetay &s : g.satirlar) {
        ++no;
        for (const QString &line : bol(QString::number(no) + u". "_s + s.stokAdi.value_or(u"-"_s), kGenislik))
            w.satir(line);
        // The unit price is shown with VAT: 100 at a rate of 20 prints as 120. It is computed for
        // display only; the amount on the right comes from the line's stored net total and VAT.
        const double kdvliFiyat = s.birimFiyat * (1 + s.kdvOrani / 100.0);
        const QString sol = u"   "_s + Ortak::formatMoney(s.miktar) + u' ' + s.birimAdi.value_or(u"AD"_s) + u" x "_s
            + Ortak::formatMoney(kdvliFiyat);
        w.satir(ikiSutun(sol, Ortak::formatMoney(s.netToplam + s.kdvTutari)));
        if (s.indirimToplam > 0)
            w.satir(ikiSutun(u"   İndirim"_s, u"-"_s + Ortak::formatMoney(s.indirimToplam)));
        // The subtotal is net of VAT, which is added only for the grand total: a net 200 with 40
        // VAT prints 200 as ARA TOPLAM and 240 as TOPLAM.
        araToplam += s.netToplam;
        kdvToplam += s.kdvTutari;
        indirimToplam += s.indirimToplam;
    }
    // 15: the header's totals when the lines give none
    if (araToplam == 0 && g.baslik.araToplam && *g.baslik.araToplam != 0) {
        // All three sums are replaced together, so the totals never mix line values with header
        // values. A VAT or discount the header lacks counts as 0.
        araToplam = *g.baslik.araToplam;
        kdvToplam = g.baslik.kdvToplam.value_or(0);
        indirimToplam = g.baslik.indirimToplam.value_or(0);
    }
    // 16-18: totals and payment
    w.satir(cizgi()).satir(ikiSutun(u"ARA TOPLAM"_s, Ortak::formatMoney(araToplam)));
    if (indirimToplam > 0)
        w.satir(ikiSutun(u"İNDİRİM"_s, u"-"_s + Ortak::formatMoney(indirimToplam)));
    w.satir(ikiSutun(u"KDV"_s, Ortak::formatMoney(kdvToplam))).satir(cizgi(u'='));
    w.komut({0x1D, 0x21, 0x11}).komut({0x1B, 0x45, 0x01});
    // Double width halves the columns, hence 24 here instead of 48.
    w.satir(ikiSutun(u"TOPLAM"_s, Ortak::formatMoney(araToplam + kdvToplam), 24));
    // Normal size has to return before the rule is drawn, since 48 double-width characters would
    // not fit on one line.
    w.komut({0x1B, 0x45, 0x00}).komut({0x1D, 0x21, 0x00}).satir(cizgi(u'='));
    if (!g.odemeTuru.trimmed().isEmpty())
        w.satir(ikiSutun(u"Ödeme Türü"_s, g.odemeTuru)).satir(cizgi());
    // 19-20: closing text, feed, drawer, cut
    w.komut({0x1B, 0x61, 0x01});
    for (const QString &line : {u""_s, u"Bizi tercih ettiğiniz için"_s, u"teşekkür ederiz"_s, u""_s, u"Vorl Rezed"_s})
        w.satir(line);
    // The four feeds bring the closing text past the cutter before the paper is cut.
    w.komut({0x1B, 0x61, 0x00}).komut({0x0A, 0x0A, 0x0A, 0x0A});
    // ESC p sends the drawer a pulse through the printer. Its times count in units of 2 ms: 0x19
    // is 50 ms on, 0xFA is 500 ms off.
    if (g.kasaAc)
        w.komut({0x1B, 0x70, 0x00, 0x19, 0xFA});
    w.komut({0x1D, 0x56, 0x42, 0x00});
    return w.bytes();
}

// The parameters are taken by value because the coroutine suspends while the firm data is fetched,
// and references to a caller's objects might not outlive that wait.
QCoro::Task<QByteArray> EscPosFis::olustur(TblSiparis baslik, QString musteriAdi, QList<TblSiparisDetay> satirlar,
    bool iade, KarakterSeti karakterSeti, bool kasaAc, qint64 kodSayfaNo, QString odemeTuru)
{
    EscPosFisGirdisi g;
    g.baslik = std::move(baslik);
    g.musteriAdi = std::move(musteriAdi);
    g.satirlar = std::move(satirlar);
    g.iade = iade;
    g.karakterSeti = karakterSeti;
    g.kasaAc = kasaAc;
    g.kodSayfaNo = kodSayfaNo;
    g.odemeTuru = std::move(odemeTuru);
    const EscPosFirma firma = co_await EscPosFirma::mevcut();
    // The clock is read after the wait for the logo, so a receipt without a header date shows the
    // time it was built.
    co_return olustur(g, firma, platform::clock().now());
}

// Prints the same Turkish letters through the given set and table, so a wrong pairing shows on
// paper. With translit the number is still printed, but baslat sends no table command.
QByteArray EscPosFis::karakterTesti(KarakterSeti karakterSeti, qint64 kodSayfaNo)
{
    Yazici w(karakterSeti);
    w.baslat(kodSayfaNo);
    w.komut({0x1B, 0x61, 0x01}).satir(u"VORL REZED TEST"_s);
    w.komut({0x1B, 0x61, 0x00}).satir(cizgi());
    w.satir(u"Kod sayfa: "_s + QString::number(kodSayfaNo));
    w.satir(u"ÇĞİÖŞÜ  çğıöşü"_s).satir(u"Şişli Çiğdem Ağrı İzmir"_s).satir(u"Tutar: 1.234,56 TL"_s).satir(cizgi());
    w.komut({0x0A, 0x0A, 0x0A}).komut({0x1D, 0x56, 0x42, 0x00});
    return w.bytes();
}
