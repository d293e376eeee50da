/*
 * Holds what the cash and bank voucher pages share: code tables for kinds and currencies, the
 * colour and icon of a kind, and the account picker in two shapes. The label lookups take the
 * table as an argument because cash and bank reuse the same numbers, while colour and icon go by
 * the number alone. The filter picker wraps the plain account picker and repackages its result.
 */
#include "pages/kasa/fis.turleri.h"

#include "library/components/icons.h"
#include "library/services/api.h"
#include "library/services/openers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const FisTurleri &kasaFisTurleri()
{
    static const FisTurleri t = { { 1, u"Nakit Tahsilat"_s }, { 2, u"Nakit Ödeme"_s }, { 3, u"Kasa Açılış (+)"_s },
        { 4, u"Kasa Açılış (-)"_s }, { 7, u"Kasa Gider Fişi"_s }, { 8, u"Kasa Virman Fişi"_s } };
    return t;
}

// Codes overlap with the cash table: 3 is an opening voucher there and a transfer here, so a
// lookup must be given the table of its own side.
const FisTurleri &bankaFisTurleri()
{
    static const FisTurleri t = { { 1, u"Açılış Fişi (+)"_s }, { 2, u"Açılış Fişi (-)"_s }, { 3, u"Banka Virman Fişi"_s },
        { 4, u"Gelen Havale"_s }, { 5, u"Gönderilen Havale"_s }, { 10, u"Banka Masraf Fişi"_s },
        { 11, u"Banka İşlem Fişi (+)"_s }, { 12, u"Banka İşlem Fişi (-)"_s }, { 15, u"Kredi Kartı Fişi"_s },
        { 16, u"Firma Kredi Kartı Fişi"_s } };
    return t;
}

const FisTurleri &dovizTurleri()
{
    static const FisTurleri t = { { 0, u"TRY — Türk Lirası"_s }, { 1, u"USD — Amerikan Doları"_s }, { 2, u"EUR — Euro"_s },
        { 3, u"GBP — İngiliz Sterlini"_s }, { 4, u"CHF — İsviçre Frangı"_s } };
    return t;
}

Theme::Role fisTurRengi(int fisTur)
{
    switch (fisTur) {
    case 1:
    case 4:
    case 8:
    case 9:
    case 11:
    case 13:
        return Theme::Role::green;
    case 2:
    case 5:
    case 6:
    case 7:
    case 10:
    case 12:
    case 14:
        return Theme::Role::red;
    default:
        return Theme::Role::blue;
    }
}

QString fisTurIkonu(int fisTur)
{
    switch (fisTur) {
    case 1:
    case 11:
        return u"arrow_downward"_s;
    case 2:
    case 12:
        return u"arrow_upward"_s;
    case 3:
        return u"swap_horiz"_s;
    case 4:
        return u"call_received"_s;
    case 5:
        return u"call_made"_s;
    case 6:
    case 7:
        return u"money_off"_s;
    case 8:
    case 9:
        return u"payments"_s;
    case 10:
        return u"receipt_long"_s;
    case 13:
        return u"account_balance_wallet"_s;
    case 14:
        return u"account_balance"_s;
    default:
        return u"description"_s;
    }
}

// Scans in table order and returns the first match; the empty optional lets callers choose their
// own fallback text.
std::optional<QString> fisTurAdi(const FisTurleri &turler, int fisTur)
{
    for (const auto &t : turler) {
        if (t.first == fisTur)
            return t.second;
    }
    return std::nullopt;
}

QString fisTurCipMetni(const FisTurleri &turler, int fisTur)
{
    return fisTurAdi(turler, fisTur).value_or(u"—"_s);
}

// The cell comes in by value, so the caller's own cell keeps its width.
NwCell sabitGenislik(NwCell cell, double width)
{
    cell.fixedWidth = width;
    cell.width = width;
    return cell;
}

QCoro::Task<std::optional<std::pair<qint64, QString>>> cariKartiSec()
{
    const std::optional<Json> cari = co_await Openers::cariSec();
    if (!cari)
        co_return std::nullopt;
    // A row without a positive id cannot be stored as an account, so it ends like a closed picker.
    const qint64 id = ListPage::rowId(*cari);
    if (id <= 0)
        co_return std::nullopt;
    const QString unvan = Api::text(*cari, "cariUnvani");
    co_return std::pair<qint64, QString> { id, unvan.isEmpty() ? u"Seçili Cari"_s : unvan };
}

Filter::Pick cariFiltreSecimi()
{
    // The lambda captures nothing, so its coroutine depends on no closure object while it waits.
    // An account 42 titled "X" comes back as the JSON number 42 with the label "X".
    return []() -> QCoro::Task<std::optional<std::pair<Json, QString>>> {
        auto secim = cariKartiSec();
        const std::optional<std::pair<qint64, QString>> cari = co_await std::move(secim);
        if (!cari)
            co_return std::nullopt;
        co_return std::pair<Json, QString> { Json(cari->first), cari->second };
    };
}

