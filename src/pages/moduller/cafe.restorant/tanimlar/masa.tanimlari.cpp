/*
 * Shows the restaurant tables in a list and saves new or changed ones through a modal dialog. The
 * page opens MasaEkleDialog with a table or without one and passes a callback that closes the
 * dialog and reloads the list after a save. The dialog keeps the chosen branch, the mode and the
 * busy flag in members, and goster carries them over to the widgets. kaydet checks the branch and
 * hands over to tekliKaydet or topluKaydet. Code that touches the dialog after a wait checks a
 * QPointer first, since the dialog may be gone by then.
 */
#include "pages/moduller/cafe.restorant/tanimlar/masa.tanimlari.h"
#include "pages/moduller/cafe.restorant/tanimlar/tanim.editoru.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.tanimlar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A whole decimal number (surrounding blanks ignored), "05" as 5.
std::optional<qint64> tamSayi(const QString &text)
{
    // toLongLong clears ok for an empty text, for stray characters and for values beyond 64 bits,
    // so all of these give nullopt. A sign is accepted: "-3" is -3.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Builds a text field whose object name is the key that MasaEkleDialog::alan looks up, so a
// changed name must be changed for its callers too.
NuvFormField *metinAlani(const QString &name, const QString &label, const QString &hint, bool required,
    NuvFormField::KeyboardType keyboard = NuvFormField::KeyboardType::text)
{
    auto *f = new NuvFormField({ .label = label, .hint = hint, .isRequired = required, .keyboardType = keyboard });
    f->setObjectName(name);
    return f;
}

} // namespace

// --- the list ---

MasaTanimlariPage::MasaTanimlariPage(QWidget *parent)
    : ListPage({ .path = Paths::masaListele,
                   .columns = { gridColumn(u"Masa Adı"_s, u"masaAdi"_s), gridColumn(u"Bölge"_s, u"masaBolge"_s),
                       gridColumn(u"Sıra No"_s, u"siralamaNo"_s), gridColumn(u"Durum"_s, u"durum"_s),
                       gridColumn(u"Depo Id"_s, u"depoId"_s), gridColumn(u"Aktif"_s, u"aktiflik"_s) },
                   .addButton = false,
                   .showExcel = false,
                   .showPdf = false },
          parent)
{
    setObjectName(u"MasaTanimlariPage"_s);
    // The add button of ListPage is switched off above; this one opens the dialog without a row,
    // which means a new table.
    floatingButton(u"ekleButonu"_s, u"add"_s, {}, [this] { ekleDialog(); }, u"Ekle"_s);
}

QCoro::Task<void> MasaTanimlariPage::rowTapped(Json row)
{
    // The title is read before the row is moved into runActions; after the move the row must not
    // be read again.
    const QString ad = Api::text(row, "masaAdi");
    co_await runActions({ { 1, u"Düzenle"_s, u"edit"_s, [this](Json r) { return ekleDialog(std::move(r)); } } },
        ad.isEmpty() ? u"Masa"_s : ad, std::move(row));
}

QCoro::Task<void> MasaTanimlariPage::ekleDialog(std::optional<Json> row)
{
    // The page can be destroyed while the dialog is open, so the save callback holds it through a
    // guarded pointer instead of this.
    QPointer<MasaTanimlariPage> self(this);
    std::optional<TblCrMasa> masa;
    if (row)
        masa = TblCrMasa::fromJson(*row);
    // After a save: the dialog closes and the tables load again.
    auto dialogu = std::make_shared<QPointer<MasaEkleDialog>>();
    // The callback needs the dialog, which does not exist until its constructor returns. It
    // therefore captures a shared holder that is filled right afterwards. Both pointers are tested
    // when it runs, because either object may be gone by the time a save finishes.
    auto *dialog = new MasaEkleDialog(masa, m_bll, [self, dialogu] {
        if (*dialogu)
            (*dialogu)->closePage(true);
        if (self)
            self->reload();
    });
    *dialogu = dialog;
    co_await NuvDialogs::showPageInModal(dialog);
}

// --- the dialog ---

MasaEkleDialog::MasaEkleDialog(std::optional<TblCrMasa> masa, BllCrMasa bll, std::function<void()> kaydedildi, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::surface, .title = masa ? u"Masayı Düzenle"_s : u"Yeni Masa Ekle"_s } }, parent)
    , m_masa(std::move(masa))
    , m_bll(bll)
    , m_kaydedildi(std::move(kaydedildi))
{
    setObjectName(u"MasaEkleDialog"_s);
    using KB = NuvFormField::KeyboardType;

    m_subeKarti = new QPushButton;
    m_subeKarti->setObjectName(u"subeKarti"_s);
    m_subeKarti->setMinimumHeight(52);
    m_subeKarti->setIcon(Theme::icon(u"store"_s, Theme::Role::accent, 20));
    Theme::setButtonStyle(m_subeKarti, Theme::Button::outlined);
    connect(m_subeKarti, &QPushButton::clicked, this, [this] { depoSec(); });
    m_subeTemizle = new QToolButton;
    m_subeTemizle->setObjectName(u"subeTemizle"_s);
    m_subeTemizle->setAutoRaise(true);
    m_subeTemizle->setIcon(Theme::icon(u"close"_s, Theme::Role::red, 18));
    connect(m_subeTemizle, &QToolButton::clicked, this, [this] {
        // Id and name are dropped together so that the card never shows a branch that is no longer
        // set; kaydet then refuses to save until another one is chosen.
        m_depoId.reset();
        m_depoAdi.clear();
        goster();
    });
    auto *sube = new QWidget;
    auto *subeSatiri = new QHBoxLayout(sube);
    subeSatiri->setContentsMargins(0, 0, 0, 0);
    subeSatiri->addWidget(m_subeKarti, 1);
    subeSatiri->addWidget(m_subeTemizle);
    column()->addWidget(sube);

    // The series switch and its fields exist only for a new table. When a table is edited their
    // pointers stay null, which is why setToplu, goster and onizle test them.
    if (!m_masa) {
        m_topluAnahtari = new NuvFormField({ .label = u"Toplu Ekleme"_s,
            .fieldType = NuvFormField::FieldType::toggle,
            .activeText = u"Açık — ön ek ve aralık ile çok kayıt ekle"_s,
            .passiveText = u"Kapalı — tek masa ekle"_s });
        m_topluAnahtari->setObjectName(u"topluEkleme"_s);
        m_topluAnahtari->setOnToggleChanged([this](bool on) { setToplu(on); });
        column()->addWidget(m_topluAnahtari);

        m_topluAlanlari = new QWidget;
        auto *toplu = new QVBoxLayout(m_topluAlanlari);
        toplu->setContentsMargins(0, 0, 0, 0);
        m_onEk = metinAlani(u"onEk"_s, u"Ön Ek"_s, u"Örn: Fz, A, Masa"_s, true);
        m_baslangic = metinAlani(u"baslangic"_s, u"Başlangıç"_s, {}, true, KB::number);
        m_bitis = metinAlani(u"bitis"_s, u"Bitiş"_s, {}, true, KB::number);
        // With these start values only the prefix is missing, so the preview appears as soon as
        // one is typed: "Fz" gives Fz1 to Fz10.
        m_baslangic->setText(u"1"_s);
        m_bitis->setText(u"10"_s);
        for (NuvFormField *f : { m_onEk, m_baslangic, m_bitis })
            f->setOnChanged([this](const QString &) { onizle(); });
        toplu->addWidget(m_onEk);
        auto *aralik = new QHBoxLayout;
        aralik->addWidget(m_baslangic, 1);
        aralik->addWidget(m_bitis, 1);
        toplu->addLayout(aralik);
        m_onizlemeKutusu = new QWidget;
        m_onizlemeKutusu->setObjectName(u"onizleme"_s);
        auto *kutu = new QHBoxLayout(m_onizlemeKutusu);
        auto *goz = new QLabel;
        goz->setPixmap(Theme::icon(u"visibility"_s, Theme::Role::accent, 18).pixmap(18, 18));
        m_onizleme = new QLabel;
        m_onizleme->setObjectName(u"onizlemeMetni"_s);
        m_onizleme->setWordWrap(true);
        kutu->addWidget(goz);
        kutu->addWidget(m_onizleme, 1);
        toplu->addWidget(m_onizlemeKutusu);
        column()->addWidget(m_topluAlanlari);
    }

    m_ad = metinAlani(u"masaAdi"_s, u"Masa Adı"_s, u"Örn: Masa 1"_s, true);
    m_bolge = metinAlani(u"masaBolge"_s, u"Bölge"_s, u"Örn: Bahçe, İç Salon"_s, false);
    m_sira = metinAlani(u"siralamaNo"_s, u"Sıralama No"_s, {}, false, KB::number);
    m_aktiflik = new NuvFormField({ .label = u"Aktiflik"_s, .fieldType = NuvFormField::FieldType::toggle, .toggleValue = true });
    m_aktiflik->setObjectName(u"aktiflik"_s);
    // The state is kept in m_aktif, which the save methods read, and is written back to the field
    // so that both agree.
    m_aktiflik->setOnToggleChanged([this](bool on) {
        m_aktif = on;
        m_aktiflik->setToggleValue(on);
    });
    for (QWidget *w : std::initializer_list<QWidget *> { m_ad, m_bolge, m_sira, m_aktiflik })
        column()->addWidget(w);

    m_kaydet = new QPushButton;
    m_kaydet->setObjectName(u"kaydet"_s);
    m_kaydet->setFixedHeight(48);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    column()->addWidget(m_kaydet);
    column()->addStretch(1);

    // Editing starts from the stored values. A missing aktiflik counts as active, while a stored
    // value other than 1 counts as inactive. Only the branch id is taken here; its name is looked
    // up once the branch list has arrived.
    if (m_masa) {
        m_ad->setText(m_masa->masaAdi.value_or(QString()));
        m_bolge->setText(m_masa->masaBolge.value_or(QString()));
        m_sira->setText(m_masa->siralamaNo ? QString::number(*m_masa->siralamaNo) : QString());
        m_aktif = m_masa->aktiflik.value_or(1) == 1;
        m_aktiflik->setToggleValue(m_aktif);
        m_depoId = m_masa->depoId;
    }
    // Must come after all widgets are made: goster uses the name field, the save button and the
    // branch widgets without testing them.
    goster();
    onizle();
    // Not awaited, so the dialog can be shown while the branch list is still loading.
    depoListele();
}

// Finds a field by its object name at any depth. Gives null for an unknown name, and also for the
// series fields when a table is edited.
NuvFormField *MasaEkleDialog::alan(const QString &name) const
{
    return findChild<NuvFormField *>(name);
}

// Switches between one table and a series. A request for the series is ignored while a table is
// edited, and the switch is set from the resulting state, not from the argument.
void MasaEkleDialog::setToplu(bool on)
{
    m_toplu = on && !m_masa;
    if (m_topluAnahtari)
        m_topluAnahtari->setToggleValue(m_toplu);
    goster();
}

// Brings the widgets in line with the members and changes no member itself, so it can be called
// after any change of state.
void MasaEkleDialog::goster()
{
    m_subeKarti->setText(m_depoAdi.isEmpty() ? u"Şube\nŞube Seçiniz *"_s : u"Şube\n"_s + m_depoAdi);
    // Goes by the id, not the name: an edited table whose branch name is not known yet shows the
    // prompt on the card but can already be cleared.
    m_subeTemizle->setVisible(bool(m_depoId));
    if (m_topluAlanlari)
        m_topluAlanlari->setVisible(m_toplu);
    m_ad->setVisible(!m_toplu);
    // The busy state wins over the mode: during a save the button shows "…" and is disabled,
    // whether the dialog adds or edits.
    m_kaydet->setText(m_kaydediliyor ? u"…"_s : m_masa ? u"Güncelle"_s : m_toplu ? u"Toplu Ekle"_s : u"Kaydet"_s);
    m_kaydet->setEnabled(!m_kaydediliyor);
}

// Depends only on its arguments. A blank prefix, an unreadable number or an end below the start
// gives an empty text, which makes onizle hide the box.
QString MasaEkleDialog::onizlemeMetni(const QString &onEk, const QString &baslangic, const QString &bitis)
{
    const QString on = onEk.trimmed();
    const std::optional<qint64> bas = tamSayi(baslangic);
    const std::optional<qint64> bit = tamSayi(bitis);
    if (on.isEmpty() || !bas || !bit || *bit < *bas)
        return {};
    // Both ends count: 1 to 10 gives 10 - 1 + 1 = 10. With the prefix Fz the text is "10 masa
    // eklenecek: Fz1, Fz2, Fz3, Fz4, Fz5, ..."; for 3 to 4 it is "2 masa eklenecek: Fz3, Fz4"
    // without the dots.
    const qint64 n = *bit - *bas + 1;
    QStringList adlar;
    for (qint64 k = 0; k < qMin<qint64>(n, 5); ++k)
        adlar << on + QString::number(*bas + k);
    return QString::number(n) + u" masa eklenecek: "_s + adlar.join(u", "_s) + (n > 5 ? u", ..."_s : QString());
}

void MasaEkleDialog::onizle()
{
    // The constructor calls this for an edited table too, where no preview label was made.
    if (!m_onizleme)
        return;
    const QString metin = onizlemeMetni(m_onEk->text(), m_baslangic->text(), m_bitis->text());
    m_onizleme->setText(metin);
    m_onizlemeKutusu->setVisible(!metin.isEmpty());
}

QCoro::Task<void> MasaEkleDialog::depoListele()
{
    // The dialog may close before the answer arrives; after the wait no member may be touched
    // until this pointer has been tested.
    QPointer<MasaEkleDialog> self(this);
    const std::optional<JsonArray> rows = co_await Api::rows(Paths::depoListesi, JsonObject { { "aranan", "" } }, { .showLoading = false });
    if (!self)
        co_return;
    // A failed call leaves an empty list and still counts as loaded, so m_depolarYuklendi tells
    // that the request is over, not that there are branches.
    m_depolar = rows.value_or(JsonArray {});
    m_depolarYuklendi = true;
    adiCoz();
}

// Looks up the name for the current branch id in the loaded list. Without a match the present name
// stays, so a name set by depoSecildi meanwhile is not lost.
void MasaEkleDialog::adiCoz()
{
    if (std::optional<QString> ad = subeAdiBul(m_depolar, m_depoId))
        m_depoAdi = std::move(*ad);
    goster();
}

// Takes id and name from the same row, so the card and the saved id belong together.
void MasaEkleDialog::depoSecildi(const Json &depo)
{
    m_depoId = Api::integer(depo, "id");
    m_depoAdi = Api::text(depo, "depoAdi");
    goster();
}

QCoro::Task<void> MasaEkleDialog::depoSec()
{
    QPointer<MasaEkleDialog> self(this);
    const std::optional<Json> depo = co_await Openers::depoSec();
    // A chooser that gives no object leaves the current branch as it was.
    if (self && depo && depo->is_object())
        depoSecildi(*depo);
}

QCoro::Task<void> MasaEkleDialog::kaydet()
{
    // A second call during a running save ends here. The disabled button stops clicks, but kaydet
    // is public and can be called directly.
    if (m_kaydediliyor)
        co_return;
    if (!m_depoId) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Şube seçimi zorunludur!"_s, NuvDialogs::orange);
        co_return;
    }
    if (!m_masa && m_toplu)
        co_await topluKaydet();
    else
        co_await tekliKaydet();
}

// Saves one table, new or edited. The name is checked before the busy flag is set, so a rejected
// input leaves the dialog usable at once.
QCoro::Task<void> MasaEkleDialog::tekliKaydet()
{
    const QString ad = m_ad->text().trimmed();
    if (ad.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Masa adı zorunludur!"_s, NuvDialogs::orange);
        co_return;
    }
    QPointer<MasaEkleDialog> self(this);
    m_kaydediliyor = true;
    goster();
    TblCrMasa masa;
    // The record is built anew, so id and durum have to be carried over from the edited table; a
    // new one gets id 0 and no durum.
    masa.id = m_masa ? m_masa->id : 0;
    masa.masaAdi = ad;
    // A blank region is stored as no value rather than as an empty text. The order number behaves
    // alike: a text that is not a whole number gives none, without a warning.
    masa.masaBolge = m_bolge->text().trimmed().isEmpty() ? std::nullopt : std::optional<QString>(m_bolge->text().trimmed());
    masa.siralamaNo = tamSayi(m_sira->text());
    masa.durum = m_masa ? m_masa->durum : std::nullopt;
    masa.aktiflik = m_aktif ? 1 : 0;
    masa.depoId = m_depoId;
    const std::optional<TblCrMasa> kaydedilen = co_await m_bll.ekleGuncelle(masa);
    if (!self)
        co_return;
    // Reset before the callback, and on failure too, so that the user can try again.
    m_kaydediliyor = false;
    goster();
    // A failed save keeps the dialog open with its input.
    if (kaydedilen && m_kaydedildi)
        m_kaydedildi();
}

// Adds the tables of a series one by one. The checks run from the prefix to the range to the size,
// and only the first problem is reported. The difference is compared with 200, so 1 to 200 (199)
// passes and 1 to 201 (200) is refused.
QCoro::Task<void> MasaEkleDialog::topluKaydet()
{
    const QString onEk = m_onEk->text().trimmed();
    const std::optional<qint64> bas = tamSayi(m_baslangic->text());
    const std::optional<qint64> bit = tamSayi(m_bitis->text());
    QString uyari;
    if (onEk.isEmpty())
        uyari = u"Ön ek zorunludur!"_s;
    else if (!bas || !bit || *bit < *bas)
        uyari = u"Geçerli başlangıç ve bitiş değeri girin!"_s;
    else if (*bit - *bas >= 200)
        uyari = u"En fazla 200 kayıt ekleyebilirsiniz!"_s;
    if (!uyari.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, uyari, NuvDialogs::orange);
        co_return;
    }
    QPointer<MasaEkleDialog> self(this);
    m_kaydediliyor = true;
    goster();
    // What the loop needs is copied into locals first. It must not read members or widgets,
    // because the dialog may be deleted while a call is awaited.
    const QString bolge = m_bolge->text().trimmed();
    const qint64 taban = tamSayi(m_sira->text()).value_or(0);
    const int aktiflik = m_aktif ? 1 : 0;
    const qint64 depoId = *m_depoId;
    const BllCrMasa bll = m_bll;
    int eklenen = 0;
    int eklenemeyen = 0;
    // One call after another; the run goes on when the dialog is closed.
    for (qint64 i = *bas; i <= *bit; ++i) {
        TblCrMasa masa;
        masa.masaAdi = onEk + QString::number(i);
        masa.masaBolge = bolge.isEmpty() ? std::nullopt : std::optional<QString>(bolge);
        // The order numbers count up from the typed one, whatever the start of the range: for
        // tables 5 to 8 with order number 10, table 7 gets 7 - 5 + 10 = 12. An empty, unreadable
        // or less than 1 order number leaves the field unset for the whole series.
        masa.siralamaNo = taban >= 1 ? std::optional<qint64>(i - *bas + taban) : std::nullopt;
        masa.durum = 0;
        masa.aktiflik = aktiflik;
        masa.depoId = depoId;
        // A failed table is counted and the run moves on, so one failure does not stop the rest.
        if (co_await bll.ekleGuncelle(masa))
            ++eklenen;
        else
            ++eklenemeyen;
    }
    // Closed meanwhile: the page may still wait for its deletion, so its route says whether it is open.
    if (!self)
        co_return;
    // A dialog that has no route or is already popped gets neither the message nor the callback,
    // though its tables have been sent.
    if (const Route *route = Navigator::routeOf(self); !route || route->isPopped())
        co_return;
    m_kaydediliyor = false;
    goster();
    if (eklenemeyen == 0)
        NuvDialogs::showSnackBar(u"Başarılı"_s, QString::number(eklenen) + u" masa başarıyla eklendi."_s, NuvDialogs::green);
    else
        NuvDialogs::showSnackBar(u"Uyarı"_s,
            QString::number(eklenen) + u" masa eklendi, "_s + QString::number(eklenemeyen) + u" masa eklenemedi."_s, NuvDialogs::orange);
    // Runs after a partly failed series as well, so the dialog closes and the list shows what was
    // added. It comes last because it closes this dialog.
    if (m_kaydedildi)
        m_kaydedildi();
}
