/*
 * Turns the numeric kind and state codes of cheques and notes into labels, colours and icons. The
 * two label tables are built once, on their first call, and returned by const reference, so
 * callers share one copy that lives until the program ends. The colour and icon functions keep no
 * state and accept any code through a fallback.
 */
#include "pages/kasa/cek.senet.turleri.h"

using namespace Qt::StringLiterals;

const FisTurleri &cekSenetTipleri()
{
    static const FisTurleri t = { { 1, u"Çek Girişi"_s }, { 2, u"Senet Girişi"_s }, { 3, u"Çek Çıkışı"_s },
        { 4, u"Senet Çıkışı"_s } };
    return t;
}

const FisTurleri &cekSenetDurumlari()
{
    static const FisTurleri t = { { 1, u"Portföyde"_s }, { 2, u"Banka Tahsile Verildi"_s }, { 3, u"Tahsil Edildi"_s },
        { 4, u"Tahsil Edilemiyor"_s }, { 5, u"Ciro Edildi"_s } };
    return t;
}

Theme::Role cekSenetTipRengi(int tip)
{
    if (tip == 1 || tip == 2)
        return Theme::Role::green;
    if (tip == 3 || tip == 4)
        return Theme::Role::red;
    return Theme::Role::blue;
}

Theme::Role cekSenetDurumRengi(int durum)
{
    switch (durum) {
    case 1:
        return Theme::Role::blue;
    case 2:
        return Theme::Role::amber;
    case 3:
        return Theme::Role::green;
    case 4:
        return Theme::Role::red;
    case 5:
        return Theme::Role::purple;
    default:
        return Theme::Role::grey;
    }
}

// State 5 takes the "help" fallback too, as the state dialog lists just 1 to 4.
QString cekSenetDurumIkonu(int durum)
{
    switch (durum) {
    case 1:
        return u"account_balance_wallet"_s;
    case 2:
        return u"account_balance"_s;
    case 3:
        return u"check_circle"_s;
    case 4:
        return u"cancel"_s;
    default:
        return u"help"_s;
    }
}
