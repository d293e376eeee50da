/*
 * Edits one serial or lot number of a card with its production and expiry dates. The number is an
 * ordinary field of the RecordEditor form, but the dates live in m_uretim and m_skt and are shown
 * on two buttons. recordLoaded() fills them, tarihSec() changes them, and extendBody() puts them
 * into the request.
 */
#include "pages/stok/seri.lot/seri.lot.ekle.page.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "platform/platform.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The "tarihler" slot is left empty here and filled with the date buttons by the constructor, so
// the name must match in both places.
RecordForm seriLotFormu()
{
    return {
        .titles = { u"Seri / Lot Ekle"_s, u"Seri / Lot Düzenle"_s },
        .paths = { Paths::seriLotGetirId, Paths::seriLotEkleGuncelle, {} },
        .fields = { { u"no"_s, u"Seri / Lot No"_s, FieldKind::text, { .icon = u"qr_code_2"_s } } },
        .layout = Column { "no", Slot { u"tarihler"_s } },
        .bodyOrder = { u"id"_s, u"stokId"_s, u"no"_s, u"uretimTarihi"_s, u"sonKullanimTarihi"_s },
        .bar = ScaffoldBar::Style::accent,
        .leading = ScaffoldBar::Leading::back,
    };
}

// Empty or unreadable text gives nullopt, which the button shows as "Seçiniz".
std::optional<QDateTime> tarihOku(const Json &row, std::string_view key)
{
    const QDateTime t = QDateTime::fromString(Api::text(row, key), Qt::ISODateWithMs);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

} // namespace

SeriLotEklePage::SeriLotEklePage(qint64 stokId, qint64 id, QWidget *parent)
    : RecordEditor(id, seriLotFormu(), parent)
    , m_stokId(stokId)
{
    setObjectName(u"SeriLotEklePage"_s);
    auto kutu = [this](const QString &name, bool uretim) {
        auto *b = new QPushButton;
        b->setObjectName(name);
        b->setMinimumHeight(52);
        Theme::setButtonStyle(b, Theme::Button::outlined);
        connect(b, &QPushButton::clicked, this, [this, uretim] { tarihSec(uretim); });
        slot(u"tarihler"_s)->layout()->addWidget(b);
        return b;
    };
    m_uretimKutusu = kutu(u"uretimTarihi"_s, true);
    m_sktKutusu = kutu(u"sonKullanimTarihi"_s, false);
    // Needs both buttons, so it comes after the two kutu() calls.
    goster();
}

void SeriLotEklePage::goster()
{
    auto metin = [](const std::optional<QDateTime> &t) { return t ? t->toString(u"dd.MM.yyyy"_s) : u"Seçiniz"_s; };
    m_uretimKutusu->setText(u"Üretim Tarihi\n"_s + metin(m_uretim));
    m_sktKutusu->setText(u"Son Kullanma Tarihi\n"_s + metin(m_skt));
}

// One picker serves both dates, and uretim decides which is set. Only the day is kept: a choice of
// 5 March at 14:35 is stored as 5 March 00:00. Cancelling leaves the old date.
QCoro::Task<void> SeriLotEklePage::tarihSec(bool uretim)
{
    QPointer<SeriLotEklePage> self(this);
    const std::optional<QDateTime> secilen
        = co_await NuvDialogs::tarihSec(platform::clock().now(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !secilen)
        co_return;
    (uretim ? m_uretim : m_skt) = QDateTime(secilen->date(), QTime(0, 0));
    goster();
}

void SeriLotEklePage::recordLoaded(const Json &record)
{
    m_uretim = tarihOku(record, "uretimTarihi");
    m_skt = tarihOku(record, "sonKullanimTarihi");
    goster();
}

// A date that is not set is sent as an explicit null, not left out.
void SeriLotEklePage::extendBody(JsonObject &body) const
{
    body["id"] = id();
    body["stokId"] = m_stokId;
    body["no"] = json::fromQString(text(u"no"_s));
    body["uretimTarihi"] = m_uretim ? Json(json::fromQString(Ortak::isoText(*m_uretim))) : Json(nullptr);
    body["sonKullanimTarihi"] = m_skt ? Json(json::fromQString(Ortak::isoText(*m_skt))) : Json(nullptr);
}
