/*
 * Builds the form page of one record and runs its load, save and delete as coroutines. Text fields
 * are kept in m_alanlar by record key; loading writes through that map and metin reads back from
 * it. The load starts on the first show, when a subclass is fully built and its kayitYuklendi can
 * be reached. Each request holds a QPointer to the page across the wait, because the page may be
 * closed meanwhile, and touches members afterwards only while that pointer is set.
 */
#include "pages/tanimlar/tanim.editor.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton *cubukButonu(const QString &icon, const QString &tip, const QColor &color)
{
    auto *b = new QToolButton;
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(materialIcon(icon, color, 24));
    b->setIconSize(QSize(24, 24));
    return b;
}

// A loaded member as the text of its field: text as it is, numbers as written, nothing for null.
QString alanMetni(const Json &kayit, const QString &key)
{
    const Json *v = json::member(kayit, key.toStdString());
    if (!v || v->is_null())
        return {};
    return json::textOf(*v);
}

} // namespace

TanimEditor::TanimEditor(qint64 id, TanimEditorAyar ayar, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_ayar(std::move(ayar))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
    setPalette(pal);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QWidget;
    bar->setObjectName(u"editorCubugu"_s);
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, Qt::white);
    bar->setPalette(bp);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *kapatButonu = cubukButonu(u"close"_s, u"Kapat"_s, QColor(0x42, 0x42, 0x42));
    kapatButonu->setObjectName(u"kapat"_s);
    connect(kapatButonu, &QToolButton::clicked, this, [this] { kapat(); });
    row->addWidget(kapatButonu);
    m_baslik = new QLabel(baslik());
    m_baslik->setObjectName(u"editorBaslik"_s);
    m_baslik->setAlignment(Qt::AlignCenter);
    m_baslik->setFont(appFont(18, QFont::DemiBold));
    m_baslik->setStyleSheet(u"color:#1C1B1F;"_s);
    row->addWidget(m_baslik, 1);
    // Without the button m_sil stays null, so silButonu() can return null.
    if (!m_ayar.silPath.isEmpty() && m_id > 0) {
        m_sil = cubukButonu(u"delete"_s, u"Sil"_s, QColor(0xD3, 0x2F, 0x2F));
        m_sil->setObjectName(u"silButonu"_s);
        connect(m_sil, &QToolButton::clicked, this, [this] { sil(); });
        row->addWidget(m_sil);
    } else {
        // Keeps the title centred.
        row->addSpacing(kapatButonu->sizeHint().width());
    }
    col->addWidget(bar);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area, its viewport and the inner widget are all transparent so that the page's
    // grey shows through; qt_scrollarea_viewport is the object name Qt itself gives the viewport.
    scroll->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"
                          "QWidget#qt_scrollarea_viewport{background:transparent;}"
                          "QWidget#editorIci{background:transparent;}"_s);
    auto *inner = new QWidget;
    inner->setObjectName(u"editorIci"_s);
    auto *outer = new QHBoxLayout(inner);
    outer->setContentsMargins(16, 12, 16, 88); // room for the floating button
    auto *formHost = new QWidget;
    formHost->setMaximumWidth(760);
    m_form = new QVBoxLayout(formHost);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setSpacing(10);
    outer->addStretch(1);
    // A stretch of 100 against 1 on each side gives the form nearly the whole width until it
    // reaches 760; beyond that the surplus goes to the two sides and keeps it centred.
    outer->addWidget(formHost, 100);
    outer->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);

    // A child of the page and not of the scrolled widget, so it stays in place while the form
    // scrolls.
    m_kaydet = new YuzenButon(u"save"_s, u"Kaydet"_s, this);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
}

TanimEditor::~TanimEditor() = default;

QString TanimEditor::baslik() const
{
    return m_id < 1 ? m_ayar.eklemeBasligi : m_ayar.duzenlemeBasligi;
}

// A key that has no field gives an empty string, the same as a field left blank.
QString TanimEditor::metin(const QString &key) const
{
    NuvFormField *f = m_alanlar.value(key);
    return f ? f->text() : QString();
}

void TanimEditor::bolum(const QString &baslik)
{
    auto *l = new QLabel(baslik);
    l->setObjectName(u"bolumBasligi"_s);
    l->setFont(appFont(13, QFont::Bold));
    l->setStyleSheet(u"color:#757575;padding-top:8px;"_s);
    m_form->addWidget(l);
}

// Sets the field type to text whatever args says. Keys must be unique within a form: a second
// field with the same key replaces the first in m_alanlar, and the first, though still visible, is
// then neither loaded nor read.
NuvFormField *TanimEditor::metinAlani(const QString &key, NuvFormField::Args args)
{
    args.fieldType = NuvFormField::FieldType::text;
    auto *f = new NuvFormField(std::move(args));
    f->setObjectName(key);
    m_alanlar.insert(key, f);
    m_form->addWidget(f);
    return f;
}

void TanimEditor::alanEkle(QWidget *widget)
{
    m_form->addWidget(widget);
}

void TanimEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (Route *route = Navigator::routeOf(this))
        route->setTitle(baslik());
    if (m_basladi)
        return;
    // Set before the request starts, so hiding and showing the page again does not load twice and
    // overwrite what the user has typed.
    m_basladi = true;
    if (m_id > 0)
        alanlariDoldur();
}

void TanimEditor::secenekleriAta(NuvFormField::Args &args, const QList<QPair<int, QString>> &liste)
{
    QVariantList degerler;
    for (const auto &p : liste)
        degerler << p.first;
    args.items = degerler;
    // The list is captured by copy because the label function is used after this call has
    // returned. With (1, "A") and (2, "B") the value 2 is shown as "A"'s neighbour "B", and 3,
    // which is not listed, as an empty text.
    args.itemLabel = [liste](const QVariant &v) {
        for (const auto &p : liste) {
            if (p.first == v.toInt())
                return p.second;
        }
        return QString();
    };
}

void TanimEditor::kayitYuklendi(const Json &) { }

QString TanimEditor::dogrula() const
{
    return {};
}

QCoro::Task<void> TanimEditor::alanlariDoldur()
{
    QPointer<TanimEditor> self(this);
    JsonObject body;
    body["id"] = m_id;
    HttpArgs args;
    args.body = body;
    const Json answer = co_await PimHttp::instance().httpRequest(m_ayar.getirPath, args);
    if (!self || answer.is_null())
        co_return;
    const Json *ro = json::member(answer, "resultObject");
    const Json kayit = ro ? *ro : Json();
    const Json *kayitId = json::member(kayit, "id");
    // An id that cannot be read as an integer counts as 0, like a missing one.
    m_yuklenenId = kayitId ? json::intOf(*kayitId).value_or(0) : 0;
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        it.value()->setText(alanMetni(kayit, it.key()));
    // Runs after the text fields are filled, so an override can read or replace their contents.
    // The counter rises last, which means that a changed count tells of a finished load.
    kayitYuklendi(kayit);
    ++m_yuklemeSayisi;
}

void TanimEditor::setKaydediliyor(bool on)
{
    m_kaydediliyor = on;
    m_kaydet->setEnabled(!on);
}

QCoro::Task<void> TanimEditor::kaydet()
{
    // The disabled button stops a second click; this check also covers direct calls, as kaydet is
    // public.
    if (m_kaydediliyor)
        co_return;
    // Checked before the busy state is set, so a failed check leaves the button usable.
    const QString uyari = dogrula();
    if (!uyari.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, uyari, NuvDialogs::orange);
        co_return;
    }
    QPointer<TanimEditor> self(this);
    // Built before the wait: edits made while the request runs are not part of what is saved.
    const Json body = kayitGovdesi();
    HttpArgs args;
    args.body = body;
    setKaydediliyor(true);
    const Json answer = co_await PimHttp::instance().httpRequest(m_ayar.kaydetPath, args);
    if (!self)
        co_return;
    // Released before the answer is looked at, so that after a failed request the user can press
    // the button again.
    setKaydediliyor(false);
    if (!answer.is_null())
        kapat(true);
}

// Wraps silmeAkisi with the busy flag, so an override of the flow needs no guard of its own
// against a second press. The flag is cleared on every outcome, refusal and failure included,
// unless the page is gone.
QCoro::Task<void> TanimEditor::sil()
{
    if (m_siliniyor)
        co_return;
    QPointer<TanimEditor> self(this);
    m_siliniyor = true;
    co_await silmeAkisi();
    if (self)
        m_siliniyor = false;
}

QCoro::Task<void> TanimEditor::silmeAkisi()
{
    QPointer<TanimEditor> self(this);
    const bool onay = co_await NuvDialogs::showAlert(u"Uyarı"_s, m_ayar.silmeSorusu, true);
    if (!self || !onay)
        co_return;
    JsonObject body;
    body["id"] = m_id;
    HttpArgs args;
    args.body = body;
    const Json answer = co_await PimHttp::instance().httpRequest(m_ayar.silPath, args);
    if (!self || answer.is_null())
        co_return;
    const Json *basarili = json::member(answer, "isSuccess");
    // The kind is tested first because as_bool throws on a value that is not a bool; a missing or
    // differently typed member counts as not deleted.
    if (basarili && basarili->is_bool() && basarili->as_bool()) {
        kapat(true);
        co_return;
    }
    const Json *mesaj = json::member(answer, "resultMessage");
    const QString metin
        = mesaj && mesaj->is_string() && !mesaj->as_string().empty() ? json::toQString(mesaj->as_string()) : u"Silinemedi."_s;
    co_await NuvDialogs::showAlert(u"Uyarı"_s, metin);
}

void TanimEditor::kapat(const QVariant &sonuc)
{
    Navigator::popRouteOf(this, sonuc);
}
