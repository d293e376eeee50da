/*
 * Feeds a shared list page with sent invoices and adds a chip showing the remaining credits.
 * Opening the page starts the credit query, which runs on its own next to the list. A tapped row
 * leads through a menu to one of four actions, each working from the invoice's documentId. The
 * actions that talk to the service answer with an alert or a copied link, and only a successful
 * resend reloads the list.
 */
#include "pages/e-fatura/giden/gonderilen.faturalar.sayfasi.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.actions.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "pages/e-fatura/back/efatura.goruntu.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The ids are what satirTiklandi switches on, so the two must change together. Id 3 is added only
// when the caller allows a resend, which leaves id 4 last in both forms of the menu.
QList<NuvTableActions> gidenMenusu(bool yenidenGonderilebilir)
{
    QList<NuvTableActions> m { { .label = u"PDF Görüntüle"_s, .id = 1, .icon = u"picture_as_pdf"_s,
                                   .color = Theme::color(Theme::Role::red) },
        { .label = u"Yanıt Durumu Sorgula"_s, .id = 2, .icon = u"question_answer"_s, .color = Theme::color(Theme::Role::accent) } };
    if (yenidenGonderilebilir)
        m.append({ .label = u"Yeniden Gönder"_s, .id = 3, .icon = u"send"_s, .color = Theme::color(Theme::Role::orange) });
    m.append({ .label = u"Geçici Link Oluştur"_s, .id = 4, .icon = u"link"_s, .color = Theme::color(Theme::Role::green) });
    return m;
}

QWidget *gidenGoruntu(const QString &ettn)
{
    return new EFaturaGoruntu(ettn, u"Outbox"_s, {}, u"Fatura Görüntüsü"_s);
}

} // namespace

GonderilenFaturalarSayfasi::GonderilenFaturalarSayfasi(QWidget *parent)
    : EFaturaListesi(u"Gönderilen e-Faturalar"_s, parent)
{
    setObjectName(u"GonderilenFaturalarSayfasi"_s);
    m_kontorChip = new QWidget;
    m_kontorChip->setObjectName(u"kontorChip"_s);
    Theme::setPanel(m_kontorChip, { .fill = Theme::color(Theme::Role::accent, 0.12), .radius = 12 });
    auto *chip = new QHBoxLayout(m_kontorChip);
    chip->setContentsMargins(10, 4, 10, 4);
    chip->setSpacing(6);
    auto *bilet = new QLabel;
    bilet->setPixmap(Theme::icon(u"confirmation_number"_s, Theme::Role::accent, 16).pixmap(16, 16));
    chip->addWidget(bilet);
    m_kontorMetni = temaEtiketi({}, Theme::Type::label, Theme::Role::accent, u"kontorMetni"_s);
    chip->addWidget(m_kontorMetni);
    // The chip stays hidden until kontorGetir has a text to show, so a failed or pending query
    // leaves no empty box in the row.
    m_kontorChip->hide();
    cipSatiri()->addWidget(m_kontorChip);
}

QCoro::Task<JsonArray> GonderilenFaturalarSayfasi::yukle(QDateTime tarih1, QDateTime tarih2)
{
    co_return co_await m_eFatura.gonderilenListele(tarih1, tarih2);
}

// The task is started but not awaited, so a slow credit query does not hold up the opening of the
// page.
void GonderilenFaturalarSayfasi::acildi()
{
    kontorGetir(); // once, beside the first load
}

// The text is empty both before the answer arrives and when the answer has no remainingCredit.
// With a value of 250 it reads "Kalan Kontör: 250".
QString GonderilenFaturalarSayfasi::kontorMetni() const
{
    const Json *kalan = m_kontor ? m_kontor->if_contains("remainingCredit") : nullptr;
    return kalan ? u"Kalan Kontör: "_s + json::textOf(*kalan) : QString();
}

QCoro::Task<void> GonderilenFaturalarSayfasi::kontorGetir()
{
    QPointer<GonderilenFaturalarSayfasi> self(this);
    std::optional<JsonObject> kontor = co_await m_eFatura.kalanKontor();
    if (!self)
        co_return;
    // m_kontor has to be stored before kontorMetni is called, since that method builds its text
    // from it. m_kontorGeldi turns true even when no credits came back, so it means "the query
    // ended", not "a value is known".
    m_kontor = std::move(kontor);
    m_kontorGeldi = true;
    const QString metin = kontorMetni();
    m_kontorMetni->setText(metin);
    m_kontorChip->setVisible(!metin.isEmpty());
}

QCoro::Task<void> GonderilenFaturalarSayfasi::satirTiklandi(Json row)
{
    QPointer<GonderilenFaturalarSayfasi> self(this);
    const QString ettn = Api::text(row, "documentId");
    // Only a row in state 12 gets the resend entry. A choice outside 1 to 4 falls to the default
    // branch and does nothing.
    const int secim = co_await NuvActions::actionClick(gidenMenusu(durumKodu(row) == 12));
    if (!self)
        co_return;
    switch (secim) {
    case 1:
        co_await NuvDialogs::showPageInModal(gidenGoruntu(ettn), ModalSizeType::long_);
        break;
    case 2:
        co_await yanitDurumuGoster(ettn);
        break;
    case 3:
        co_await yenidenGonder(ettn);
        break;
    case 4:
        co_await geciciLinkOlustur(ettn);
        break;
    default:
        break;
    }
}

// The id is taken by value so it survives the waits. An invoice without an id ends here silently,
// as it does in the other two actions below.
QCoro::Task<void> GonderilenFaturalarSayfasi::yanitDurumuGoster(QString documentId)
{
    if (documentId.isEmpty())
        co_return;
    QPointer<GonderilenFaturalarSayfasi> self(this);
    const EFaturaSonucu<JsonArray> cevap = co_await m_eFatura.yanitDurumuSorgula(QStringList(documentId));
    if (!self)
        co_return;
    if (!cevap.basarili()) {
        NuvDialogs::showAlert(u"Hata"_s, efaturaHataMetni(cevap.yazili()));
        co_return;
    }
    // This check must come before at(0), which throws on an empty array. A successful but empty
    // answer means that the receiver has not replied yet, so it is not shown as an error.
    if (cevap.deger->empty()) {
        NuvDialogs::showAlert(u"Yanıt Durumu"_s, u"Bu fatura için henüz bir alıcı yanıtı bulunmuyor."_s);
        co_return;
    }
    // Only the first answer is shown. The reference stays valid because cevap lives in this
    // coroutine to its end.
    const Json &ilk = cevap.deger->at(0);
    QString durum = u"Bilinmiyor"_s;
    // responseStatus wins over status, and a JSON null counts as missing. With responseStatus null
    // and status "Kabul", the alert shows "Kabul"; with neither, it keeps "Bilinmiyor".
    if (const Json *d = json::member(ilk, "responseStatus"); d && !d->is_null())
        durum = json::textOf(*d);
    else if (const Json *s = json::member(ilk, "status"); s && !s->is_null())
        durum = json::textOf(*s);
    // The date follows the same order of preference, but without a value its line is left out of
    // the alert altogether.
    std::optional<QString> tarih;
    if (const Json *d = json::member(ilk, "responseDate"); d && !d->is_null())
        tarih = json::textOf(*d);
    else if (const Json *s = json::member(ilk, "date"); s && !s->is_null())
        tarih = json::textOf(*s);
    NuvDialogs::showAlert(u"Yanıt Durumu"_s, u"Durum: "_s + durum + (tarih ? u"\nTarih: "_s + *tarih : QString()));
}

QCoro::Task<void> GonderilenFaturalarSayfasi::yenidenGonder(QString documentId)
{
    if (documentId.isEmpty())
        co_return;
    QPointer<GonderilenFaturalarSayfasi> self(this);
    const bool onay = co_await NuvDialogs::showAlert(u"Yeniden Gönder"_s,
        u"Bu fatura Vuvi'e yeniden gönderim kuyruğuna alınacak. Onaylıyor musunuz?"_s, true);
    // The page is tested first, then the user's answer; nothing has been sent up to this point.
    if (!self || !onay)
        co_return;
    const EFaturaSonucu<QString> cevap = co_await m_eFatura.yenidenGonder(documentId);
    if (!self)
        co_return;
    if (!cevap.basarili()) {
        NuvDialogs::showAlert(u"Hata"_s, efaturaHataMetni(cevap.yazili()));
        co_return;
    }
    // The alert is awaited so that the reload starts after the user has closed it, and the page
    // may have gone in the meantime.
    co_await NuvDialogs::showAlert(u"Başarılı"_s, *cevap.deger);
    if (self)
        co_await listele();
}

QCoro::Task<void> GonderilenFaturalarSayfasi::geciciLinkOlustur(QString documentId)
{
    if (documentId.isEmpty())
        co_return;
    QPointer<GonderilenFaturalarSayfasi> self(this);
    const EFaturaSonucu<QString> cevap = co_await m_eFatura.geciciLinkOlustur(documentId);
    if (cevap.basarili()) {
        // A link that arrives after the page closed is still copied.
        NuvDialogs::showCopyClipboard(*cevap.deger);
        co_return;
    }
    // Unlike the success path, the error is shown only while the page still exists.
    if (self)
        NuvDialogs::showAlert(u"Hata"_s, efaturaHataMetni(cevap.yazili()));
}
