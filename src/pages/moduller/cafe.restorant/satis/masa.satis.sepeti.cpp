/*
 * Keeps the sale basket of one cafe table: the menu with its category and text filter, the order
 * header, the lines and a snapshot of the lines. Picked items become lines in detayEkle, and
 * fiyatHesapla fills the amounts that the totals then sum. basligiHazirla prepares the header for
 * saving. Afterwards kaydedildi matches the answer to the basket and hands out ids, while gonderim
 * and gonderimiBul settle from a later read whether a posting was stored. Unsaved changes are
 * judged against the snapshot, which loading, releasing and a fully matched save renew. kapsam and
 * fark work out which part of an order a payment does not cover.
 */
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include "library/classes/ortak.h"
#include "library/services/api.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

MasaSatisSepeti::MasaSatisSepeti(qint64 masaId, const QDateTime &tarih)
    : m_masaId(masaId)
    , m_tarih(tarih)
{
}

// The categories are rebuilt before the selection is checked, so a category missing from the new
// menu falls back to tumu. Filtering comes last because it reads both the menu and the selection.
void MasaSatisSepeti::setMenu(QList<TblCrMenu> menu)
{
    m_menu = std::move(menu);
    kategorileriGuncelle();
    if (!m_kategoriler.contains(m_seciliKategori))
        m_seciliKategori = tumu;
    stoklariFiltrele();
}

// Codes keep the order in which the menu first shows them, after tumu. Items without a code add no
// category of their own, so they are reached through tumu.
void MasaSatisSepeti::kategorileriGuncelle()
{
    m_kategoriler = QStringList { tumu };
    for (const TblCrMenu &m : std::as_const(m_menu)) {
        const QString kod = m.ozelKod.value_or(QString());
        if (!kod.isEmpty() && !m_kategoriler.contains(kod))
            m_kategoriler.append(kod);
    }
}

void MasaSatisSepeti::stoklariFiltrele(const QString &query)
{
    m_gosterilen.clear();
    const bool hepsi = m_seciliKategori == tumu;
    for (const TblCrMenu &m : std::as_const(m_menu)) {
        if (!hepsi && m.ozelKod.value_or(QString()) != m_seciliKategori)
            continue;
        if (!query.isEmpty() && !m.aramaEslesir(query))
            continue;
        m_gosterilen.append(m);
    }
}

// Returns a copy, so the result stays valid after setMenu replaces the menu. An empty id finds
// nothing.
std::optional<TblCrMenu> MasaSatisSepeti::menuGetir(std::optional<qint64> stokId) const
{
    if (!stokId)
        return std::nullopt;
    for (const TblCrMenu &m : m_menu)
        if (m.stokId == stokId)
            return m;
    return std::nullopt;
}

// Tries the barcode first over the whole menu, then a text search. A barcode shared by several
// items decides nothing and falls through to the text search. That search switches the selection
// to tumu, so a hit outside the chosen category is found too; the selection stays there
// afterwards. With several hits the narrowed list is left in m_gosterilen to choose from.
MasaSatisSepeti::Arama MasaSatisSepeti::ara(const QString &text)
{
    if (text.isEmpty()) {
        stoklariFiltrele();
        return {};
    }
    // A barcode of exactly one item adds it, whatever the category.
    std::optional<TblCrMenu> barkodlu;
    int barkodSayisi = 0;
    for (const TblCrMenu &m : std::as_const(m_menu))
        if (m.barkodEslesir(text) && ++barkodSayisi == 1)
            barkodlu = m;
    if (barkodSayisi == 1) {
        stoklariFiltrele();
        return { Arama::Sonuc::ekle, barkodlu, true };
    }
    m_seciliKategori = tumu;
    stoklariFiltrele(text);
    if (m_gosterilen.isEmpty()) {
        stoklariFiltrele();
        return { Arama::Sonuc::bulunamadi, std::nullopt, true };
    }
    if (m_gosterilen.size() == 1) {
        // Copied before the next call, which clears m_gosterilen; a reference into the list would
        // dangle.
        const TblCrMenu urun = m_gosterilen.first();
        stoklariFiltrele();
        return { Arama::Sonuc::ekle, urun, true };
    }
    return { Arama::Sonuc::birdenFazla, std::nullopt, false };
}

// Replaces the whole basket. Lines are renumbered from 1 in the order received, a customer id
// below 1 counts as no customer, and the date already held stays when the order has none. The
// snapshot must come last, so that the loaded lines are the base for later comparison.
void MasaSatisSepeti::siparisYukle(const EntCafeSiparisveDetaylar &siparis)
{
    m_siparis = siparis.fisBaslik;
    m_detaylar = siparis.fisDetaylar;
    for (int i = 0; i < m_detaylar.size(); ++i)
        m_detaylar[i].satirNo = i + 1;
    const qint64 cari = m_siparis.cariId.value_or(0);
    m_cariId = cari >= 1 ? std::optional<qint64>(cari) : std::nullopt;
    if (m_siparis.tarih)
        m_tarih = *m_siparis.tarih;
    anlikGoruntuAl();
}

void MasaSatisSepeti::siparisiBirak()
{
    m_siparis = TblCrSiparis {};
    m_detaylar.clear();
    anlikGoruntuAl();
}

// The text is more than display: detayEkle merges lines by it and ayniSatir compares it. The same
// options chosen in another order give another text and therefore a separate line. A surcharge is
// shown only when above zero, though ekFiyat sums the negative ones as well.
QString MasaSatisSepeti::secenekMetni(const OzellikSecSonuc &sonuc)
{
    QStringList parts;
    for (const VwCrOzellikler &o : sonuc.secimler) {
        const QString metin = o.aciklama.value_or(QString()).trimmed();
        if (metin.isEmpty())
            continue;
        const double ek = o.ekFiyatKdvDahil.value_or(0);
        parts << (ek > 0 ? metin + u" (+"_s + Ortak::formatMoney(ek) + u")"_s : metin);
    }
    if (!sonuc.not_.isEmpty())
        parts << sonuc.not_;
    return parts.join(u", "_s);
}

double MasaSatisSepeti::ekFiyat(const OzellikSecSonuc &sonuc)
{
    double sum = 0;
    for (const VwCrOzellikler &o : sonuc.secimler)
        sum += o.ekFiyatKdvDahil.value_or(0);
    return sum;
}

// Returns the index of the line that took the item. A new line goes to the top, so it returns 0
// and the existing lines move down by one.
int MasaSatisSepeti::detayEkle(const TblCrMenu &urun, const std::optional<OzellikSecSonuc> &secim)
{
    const QString metin = secim ? secenekMetni(*secim) : QString();
    const double ek = secim ? ekFiyat(*secim) : 0.0;

    for (int i = 0; i < m_detaylar.size(); ++i) {
        TblCrSiparisDetay &d = m_detaylar[i];
        // Only a new line in state 0 with the same option text is raised by one. Saved lines stay
        // as they are, so a repeat order of a saved item becomes a new line.
        if (d.stokId == urun.stokId && d.yeni() && d.durum() == 0 && d.aciklamalar.value_or(QString()) == metin) {
            d.miktar = d.miktar.value_or(0) + 1;
            fiyatHesapla(d);
            return i;
        }
    }

    const double kdv = urun.stokKdv.value_or(0);
    const double fiyat = urun.urunFiyatKdvDahil.value_or(0);
    TblCrSiparisDetay d;
    // Id 0 marks the line as not yet saved; kaydedilmemisDegisiklikVar and gonderim rely on it.
    d.id = 0;
    d.siparisId = m_siparis.id;
    d.masaId = m_masaId;
    d.stokId = urun.stokId;
    d.birimId = urun.birimId.value_or(0);
    d.tarih = m_tarih;
    d.miktar = 1.0;
    d.indirimOrani = 0.0;
    d.indirimTutari = 0.0;
    d.satirIkramIptalDurum = 0;
    d.kdvOrani = kdv;
    // Menu price and surcharges include VAT, while birimFiyat is stored without it. At 10% VAT, a
    // price of 110 and a surcharge of 11 give 100 + 10 = 110. It is not rounded here, so the error
    // does not grow with the quantity.
    d.birimFiyat = (kdv > 0 ? fiyat / (1 + kdv / 100) : fiyat) + (kdv > 0 ? ek / (1 + kdv / 100) : ek);
    if (!metin.isEmpty())
        d.aciklamalar = metin;
    d.cariId = m_cariId.value_or(0);
    d.stokKodu = urun.stokKodu;
    d.stokAdi = urun.stokAdi;
    d.birimAdi = urun.birimAciklamasi;
    d.satirNo = m_detaylar.size() + 1;
    fiyatHesapla(d);
    m_detaylar.prepend(d);
    return 0;
}

double MasaSatisSepeti::yuvarla(double value)
{
    return std::round(value * 100) / 100;
}

// Must run after each change of quantity, price, discount, VAT or state, since the totals read the
// stored results.
void MasaSatisSepeti::fiyatHesapla(TblCrSiparisDetay &line)
{
    const double q = line.miktar.value_or(1);
    const double p = line.birimFiyat.value_or(0);
    const double r = line.indirimOrani.value_or(0);
    const double v = line.kdvOrani.value_or(0);
    // State 1 keeps quantity and unit price but zeroes the amounts, a fixed discount included.
    if (line.durum() == 1) {
        line.toplamTutar = line.indirimTutari = line.netFiyat = line.kdvTutari = line.kdvliTutar = 0.0;
        return;
    }
    const double brut = q * p;
    // A percentage overrides the stored amount, which is then rewritten below. Without one, the
    // stored amount is a discount on the whole line, before VAT. Either is capped at the gross
    // amount, so the net cannot fall below zero through a discount.
    double indirim = r > 0 ? r * brut / 100 : line.indirimTutari.value_or(0);
    if (indirim > brut)
        indirim = brut;
    // Net and VAT-inclusive amounts are each rounded from the unrounded value, and VAT is their
    // difference, so the three agree to the cent. Three pieces at 9.0909 with 10% VAT give net
    // 27.27, total 30.00 and VAT 2.73.
    const double netKurus = std::round((brut - indirim) * 100);
    const double kdvliKurus = std::round(((1 + v / 100) * (brut - indirim)) * 100);
    line.toplamTutar = yuvarla(brut);
    line.indirimTutari = yuvarla(indirim);
    line.netFiyat = netKurus / 100;
    line.kdvliTutar = kdvliKurus / 100;
    line.kdvTutari = yuvarla(kdvliKurus / 100 - netKurus / 100);
}

// The discount as the customer sees it, VAT included: 2 × 50 at 10% VAT is 110, and with a 10%
// discount kdvliTutar is 99, so the result is 11. A line in state 1 has kdvliTutar 0 after
// fiyatHesapla, so its full price counts as discount.
double MasaSatisSepeti::indirimKdvDahil(const TblCrSiparisDetay &line)
{
    const double brut = yuvarla(line.miktar.value_or(0) * line.birimFiyat.value_or(0) * (1 + line.kdvOrani.value_or(0) / 100));
    const double fark = brut - line.kdvliTutar.value_or(0);
    return fark >= 0 ? yuvarla(fark) : 0.0;
}

QList<TblCrSiparisDetay> MasaSatisSepeti::gecerliDetaylar() const
{
    QList<TblCrSiparisDetay> out;
    for (const TblCrSiparisDetay &d : m_detaylar)
        if (d.durum() != 2)
            out.append(d);
    return out;
}

namespace {
// Lines in state 2 are left out of the sums. Lines in state 1 still count with their quantity,
// while fiyatHesapla has set their amounts to zero.
template <class F> double topla(const QList<TblCrSiparisDetay> &lines, F value)
{
    double sum = 0;
    for (const TblCrSiparisDetay &d : lines)
        if (d.durum() != 2)
            sum += value(d);
    return sum;
}
} // namespace

double MasaSatisSepeti::miktarToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.miktar.value_or(0); });
}

double MasaSatisSepeti::iskontoToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.indirimTutari.value_or(0); });
}

double MasaSatisSepeti::netToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.netFiyat.value_or(0); });
}

double MasaSatisSepeti::kdvToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.kdvTutari.value_or(0); });
}

double MasaSatisSepeti::genelToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.kdvliTutar.value_or(0); });
}

double MasaSatisSepeti::araToplam() const
{
    return topla(m_detaylar, [](const auto &d) { return d.toplamTutar.value_or(0); });
}

// Total with VAT before discounts and without rounding to cents. It is computed from quantity and
// price, which state 1 leaves filled, so that state has to be zeroed here explicitly.
double MasaSatisSepeti::rawGenelToplam() const
{
    return topla(m_detaylar, [](const TblCrSiparisDetay &d) {
        if (d.durum() == 1)
            return 0.0;
        const double q = d.miktar.value_or(0);
        const double p = d.birimFiyat.value_or(0);
        return q * p + q * p * d.kdvOrani.value_or(0) / 100;
    });
}

void MasaSatisSepeti::basligiHazirla(const QString &fisNo, const QString &genelAciklama, const QString &odemeEtiketi, qint64 subeId)
{
    m_siparis.masaId = m_masaId;
    m_siparis.cariId = m_cariId.value_or(0);
    m_siparis.fisNo = fisNo;
    if (odemeEtiketi.isEmpty()) {
        m_siparis.genelAciklama = genelAciklama;
    } else {
        // The previous payment label is removed before the new one goes in front, so saving
        // repeatedly does not pile up labels.
        const QString not_ = etiketsizNot(genelAciklama).trimmed();
        m_siparis.genelAciklama = not_.isEmpty() ? odemeEtiketi : odemeEtiketi + u" - "_s + not_;
    }
    m_siparis.tarih = m_tarih;
    m_siparis.calismaGunuTarihi = m_tarih;
    m_siparis.siparisTuru = 1;
    m_siparis.masaDurumId = 0;
    m_siparis.personelId = m_siparis.personelId.value_or(0);
    m_siparis.depoId = subeId;
}

// Strips a leading payment label: "NAKİT (Merkez) - az acı" gives "az acı", and a label alone
// gives an empty text. A note that merely begins like a label, without its closing bracket, comes
// back unchanged.
QString MasaSatisSepeti::etiketsizNot(const QString &genelAciklama)
{
    const QString n = genelAciklama.trimmed();
    const QString veresiye = u"VERESİYE"_s;
    if (n == veresiye)
        return {};
    if (n.startsWith(veresiye + u" - "_s))
        return n.mid(veresiye.size() + 3);
    // "NAKİT (Merkez)", "KREDİ KARTI (Ziraat)", "PARÇALI (Nakit 10,00 ₺ + Kredi Kartı 5,00 ₺)"
    for (const QString &tur : { u"NAKİT ("_s, u"KREDİ KARTI ("_s, u"PARÇALI ("_s }) {
        if (!n.startsWith(tur))
            continue;
        if (const qsizetype son = n.indexOf(u") - "_s, tur.size()); son >= 0)
            return n.mid(son + 4);
        if (n.endsWith(u')'))
            return {};
    }
    return genelAciklama;
}

QList<TblCrSiparisDetay> MasaSatisSepeti::yeniSatirlar() const
{
    QList<TblCrSiparisDetay> out;
    for (const TblCrSiparisDetay &d : m_detaylar)
        if (d.yeni() && d.durum() != 2)
            out.append(d);
    return out;
}

namespace {

// Whether an answered line is the posted one: the same item, options, quantity, price, discount, VAT
// and state. Amounts may come back rounded to cents.
bool ayniSatir(const TblCrSiparisDetay &a, const TblCrSiparisDetay &b)
{
    // Half a cent of tolerance lets a posted 90.90909 match an answered 90.91. A missing value
    // counts as 0.
    const auto yakin = [](std::optional<double> x, std::optional<double> y) { return std::abs(x.value_or(0) - y.value_or(0)) < 0.005; };
    return a.stokId == b.stokId && a.aciklamalar.value_or(QString()) == b.aciklamalar.value_or(QString())
        && a.satirIkramIptalDurum.value_or(0) == b.satirIkramIptalDurum.value_or(0) && yakin(a.miktar, b.miktar)
        && yakin(a.birimFiyat, b.birimFiyat) && yakin(a.indirimOrani, b.indirimOrani) && yakin(a.indirimTutari, b.indirimTutari)
        && yakin(a.kdvOrani, b.kdvOrani);
}

} // namespace

// Takes only the id and the totals; customer, note and date stay as the basket has them.
void MasaSatisSepeti::basligiAl(const TblCrSiparis &b)
{
    m_siparis.id = b.id;
    m_siparis.araToplam = b.araToplam;
    m_siparis.indirimToplam = b.indirimToplam;
    m_siparis.toplam = b.toplam;
    m_siparis.kdvToplam = b.kdvToplam;
    m_siparis.netToplam = b.netToplam;
}

// Returns true only if every line found its partner. On false the lines and the snapshot are
// untouched, but the header already carries the answered id and totals. Ids are gathered in idler
// first, so a failure halfway leaves no line with a new id.
bool MasaSatisSepeti::kaydedildi(const EntCafeSiparisveDetaylar &cevap)
{
    const TblCrSiparis &b = cevap.fisBaslik;
    basligiAl(b);
    const QList<TblCrSiparisDetay> &gelen = cevap.fisDetaylar;
    if (gelen.size() != m_detaylar.size())
        return false;
    // Each basket line takes the id of the one answered line that is it: a saved line by its id, a new
    // line by its content. Any line without exactly one such partner leaves the ids in doubt.
    QList<qint64> idler(m_detaylar.size(), 0);
    QList<bool> alindi(gelen.size(), false);
    // Saved lines claim their answers first, so a new line with equal content cannot take the
    // answer of a saved one.
    for (int i = 0; i < m_detaylar.size(); ++i) {
        const TblCrSiparisDetay &d = m_detaylar[i];
        if (d.id <= 0)
            continue;
        const auto j = std::find_if(gelen.begin(), gelen.end(), [&](const auto &g) { return g.id == d.id; }) - gelen.begin();
        if (j == gelen.size() || alindi[j] || gelen[j].stokId != d.stokId)
            return false;
        alindi[j] = true;
        idler[i] = d.id;
    }
    for (int i = 0; i < m_detaylar.size(); ++i) {
        if (m_detaylar[i].id > 0)
            continue;
        int es = -1;
        for (int j = 0; j < gelen.size(); ++j) {
            if (alindi[j] || !ayniSatir(m_detaylar[i], gelen[j]))
                continue;
            if (es >= 0)
                return false;
            es = j;
        }
        if (es < 0 || gelen[es].id <= 0 || idler.contains(gelen[es].id))
            return false;
        // Two equal new lines in the basket would both fit this answer, so the match is refused
        // instead of picking one.
        const bool baskasiDa = std::any_of(m_detaylar.begin(), m_detaylar.end(),
            [&](const auto &d) { return &d != &m_detaylar[i] && d.id <= 0 && ayniSatir(d, gelen[es]); });
        if (baskasiDa)
            return false;
        alindi[es] = true;
        idler[i] = gelen[es].id;
    }
    for (int i = 0; i < m_detaylar.size(); ++i) {
        m_detaylar[i].id = idler[i];
        m_detaylar[i].siparisId = b.id;
    }
    anlikGoruntuAl();
    return true;
}

// Has to be taken while the posted lines still have no id, since the split into known ids and new
// lines is what gonderimiBul compares with.
MasaSatisSepeti::Gonderim MasaSatisSepeti::gonderim() const
{
    Gonderim g;
    g.siparisId = m_siparis.id;
    for (const TblCrSiparisDetay &d : m_detaylar) {
        if (d.id > 0)
            g.kayitliIdler.append(d.id);
        else
            g.yeniler.append(d);
    }
    return g;
}

// Answers whether the lines of a posting are in the order read back: yok when it holds nothing
// beyond the known ids, var when all new lines pair up, belirsiz otherwise. The basket changes
// only on var.
MasaSatisSepeti::Bulgu MasaSatisSepeti::gonderimiBul(const Gonderim &g, const EntCafeSiparisveDetaylar &okunan)
{
    const TblCrSiparis &b = okunan.fisBaslik;
    if (b.id < 1)
        return g.siparisId > 0 ? Bulgu::belirsiz : Bulgu::yok;
    if (g.siparisId > 0 && b.id != g.siparisId)
        return Bulgu::belirsiz;
    QList<TblCrSiparisDetay> bilinmeyen;
    for (const TblCrSiparisDetay &d : okunan.fisDetaylar)
        if (!g.kayitliIdler.contains(d.id))
            bilinmeyen.append(d);
    if (bilinmeyen.isEmpty())
        return Bulgu::yok;
    if (bilinmeyen.size() != g.yeniler.size())
        return Bulgu::belirsiz;
    // Each posted line pairs with a stored line and a basket line like it; like lines are alike.
    QList<bool> alinan(bilinmeyen.size(), false);
    QList<std::pair<int, qint64>> idler;
    // Unlike kaydedildi, equal lines are accepted here: two identical new lines stored as 41 and
    // 42 simply take one id each. alinan and idler keep a stored line or a basket line from being
    // used twice.
    for (const TblCrSiparisDetay &y : g.yeniler) {
        int j = 0;
        while (j < bilinmeyen.size() && (alinan[j] || bilinmeyen[j].id <= 0 || !ayniSatir(y, bilinmeyen[j])))
            ++j;
        int i = 0;
        while (i < m_detaylar.size()
            && (m_detaylar[i].id > 0 || !ayniSatir(y, m_detaylar[i])
                || std::any_of(idler.begin(), idler.end(), [i](const auto &p) { return p.first == i; })))
            ++i;
        if (j == bilinmeyen.size() || i == m_detaylar.size())
            return Bulgu::belirsiz;
        alinan[j] = true;
        idler.append({ i, bilinmeyen[j].id });
    }
    basligiAl(b);
    for (const auto &[i, id] : std::as_const(idler)) {
        m_detaylar[i].id = id;
        m_detaylar[i].siparisId = b.id;
    }
    return Bulgu::var;
}

void MasaSatisSepeti::anlikGoruntuAl()
{
    m_kayitli = m_detaylar;
}

// A line counts as changed if it has id 0, is not in the snapshot, or differs from its snapshot
// copy in what its comparison covers.
bool MasaSatisSepeti::kaydedilmemisDegisiklikVar() const
{
    for (const TblCrSiparisDetay &d : m_detaylar) {
        if (d.id == 0)
            return true;
        const auto onceki = std::find_if(m_kayitli.begin(), m_kayitli.end(), [&](const auto &k) { return k.id == d.id; });
        if (onceki == m_kayitli.end() || !(*onceki == d))
            return true;
    }
    return false;
}

// Records per paid line the basket id, the paid quantity and the paid amount. A paid line without
// an id is found by content among the lines that already have one, so the ids must be assigned
// beforehand. alinan gives two equal paid lines two different ids; one without a partner is left
// out.
JsonArray MasaSatisSepeti::kapsam(const QList<TblCrSiparisDetay> &odenenler) const
{
    JsonArray out;
    QList<qint64> alinan;
    for (const TblCrSiparisDetay &o : odenenler) {
        const auto es = std::find_if(m_detaylar.begin(), m_detaylar.end(), [&](const TblCrSiparisDetay &d) {
            return d.id > 0 && !alinan.contains(d.id) && (o.id > 0 ? d.id == o.id : ayniSatir(o, d));
        });
        if (es == m_detaylar.end())
            continue;
        alinan << es->id;
        out.push_back(JsonObject { { "id", es->id }, { "miktar", o.miktar.value_or(0) }, { "tutar", o.kdvliTutar.value_or(0) } });
    }
    return out;
}

// Compares lines read later with what kapsam recorded. A line it does not contain counts as wholly
// uncovered, and one whose amount fell is skipped, so it does not offset others.
MasaSatisSepeti::Fark MasaSatisSepeti::fark(const JsonArray &kapsam, const QList<TblCrSiparisDetay> &okunan)
{
    Fark f;
    for (const TblCrSiparisDetay &d : okunan) {
        if (d.durum() == 2)
            continue;
        double miktar = 0, tutar = 0;
        for (const Json &k : kapsam)
            if (Api::integer(k, "id") == d.id) {
                miktar = Api::number(k, "miktar").value_or(0);
                tutar = Api::number(k, "tutar").value_or(0);
                break;
            }
        const double hepsi = d.kdvliTutar.value_or(0);
        const double eksik = yuvarla(hepsi - tutar);
        if (eksik < 0.01)
            continue;
        // The quantity added; a line whose amount alone grew is named with its whole quantity.
        TblCrSiparisDetay e = d;
        const double eklenen = d.miktar.value_or(0) - miktar;
        if (eklenen > 1e-9)
            e.miktar = eklenen;
        // The other amounts shrink in the same ratio as the uncovered part. With 2 pieces paid at
        // 100.00 and now 3 at 150.00, 50.00 is open for 1 piece, the ratio is 1/3, and a net of
        // 136.36 becomes 45.45.
        const double pay = hepsi > 0 ? eksik / hepsi : 1;
        for (std::optional<double> *alan : { &e.toplamTutar, &e.indirimTutari, &e.netFiyat, &e.kdvTutari })
            if (*alan)
                **alan = yuvarla(**alan * pay);
        e.kdvliTutar = eksik;
        f.satirlar << e;
        f.tutar += eksik;
    }
    f.tutar = yuvarla(f.tutar);
    return f;
}
