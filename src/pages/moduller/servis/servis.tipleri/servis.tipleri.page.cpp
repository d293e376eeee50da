/*
 * Lists the service types in a grid and adds, renames or deletes them through m_back. A row tap,
 * the edit button and the floating button all lead to formAc, which shows ServisTipiForm in a
 * modal and waits. The form closes with true after a save, and formAc reloads the list only on
 * that result; sil asks first and reloads after a successful delete. Both hold the page through a
 * QPointer, as it may be destroyed during a wait.
 */
#include "pages/moduller/servis/servis.tipleri/servis.tipleri.page.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/field.spec.h"
#include "library/services/api.h"
#include "library/services/paths.servis.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The button has no parent until h->addWidget hands it to the cell widget.
QToolButton *kucukButon(const QString &name, const QString &icon, const QString &tip, Theme::Role role)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(Theme::icon(icon, role, 20));
    return b;
}

// The name, and the row's edit and delete buttons (the grid belongs to the page, so the page
// outlives every cell).
QList<NwCell> tipSutunlari(ServisTipleriPage *page)
{
    NwCell islemler = gridColumn({}, u"id"_s);
    islemler.fixedWidth = 90;
    islemler.cellBuilder = [page](const Json &row) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        QToolButton *duzenle = kucukButon(u"duzenleButonu"_s, u"edit"_s, u"Düzenle"_s, Theme::Role::blue);
        QToolButton *sil = kucukButon(u"silButonu"_s, u"delete"_s, u"Sil"_s, Theme::Role::red);
        // A deep copy on the default memory resource: the click handlers outlive this call, so
        // they must not refer to row or depend on its storage.
        const Json r(row, boost::json::storage_ptr());
        QObject::connect(duzenle, &QToolButton::clicked, w, [page, r] { page->formAc(ServisTipiModel::fromJson(r)); });
        QObject::connect(sil, &QToolButton::clicked, w, [page, r] { page->sil(r); });
        h->addWidget(duzenle);
        h->addWidget(sil);
        return w;
    };
    return { gridColumn(u"Servis Tipi"_s, u"servisTipi"_s), islemler };
}

} // namespace

// tipSutunlari gets this before the base is built, so it may only store the pointer; the page is
// first used on a click.
ServisTipleriPage::ServisTipleriPage(QWidget *parent)
    : ListPage({ .path = Paths::servisTipleri,
                   .columns = tipSutunlari(this),
                   .addButton = false,
                   .search = SearchMode::sent,
                   .showExcel = false,
                   .showPdf = false,
                   .saveLayout = false,
                   .refreshButton = true },
          parent)
{
    setObjectName(u"ServisTipleriPage"_s);
    floatingButton(u"yeniTipButonu"_s, u"add"_s, {}, [this] { formAc(); }, u"Yeni Servis Tipi"_s);
}

QCoro::Task<void> ServisTipleriPage::rowTapped(Json row)
{
    auto acilis = formAc(ServisTipiModel::fromJson(row));
    co_await std::move(acilis);
}

QCoro::Task<void> ServisTipleriPage::formAc(std::optional<ServisTipiModel> model)
{
    QPointer<ServisTipleriPage> self(this);
    auto acilis = NuvDialogs::showPageInModal(new ServisTipiForm(std::move(model)), ModalSizeType::small);
    const QVariant sonuc = co_await std::move(acilis);
    // The search is emptied before the reload because an old search text could hide the new or
    // renamed type.
    if (self && sonuc.metaType() == QMetaType::fromType<bool>() && sonuc.toBool()) {
        self->setSearchText({});
        co_await self->reload();
    }
}

QCoro::Task<void> ServisTipleriPage::sil(Json row)
{
    QPointer<ServisTipleriPage> self(this);
    auto soru = NuvDialogs::showAlert(u"Silmek istediğinize emin misiniz?"_s,
        u"\""_s + Api::text(row, "servisTipi") + u"\" servis tipi silinecek."_s, true);
    const bool evet = co_await std::move(soru);
    // m_back lives in the page, so the page is checked before it is used; row was taken by value
    // and outlasts the wait.
    if (!self || !evet)
        co_return;
    auto silme = m_back.sil(rowId(row));
    const bool ok = co_await std::move(silme);
    if (self && ok) {
        self->setSearchText({});
        co_await self->reload();
    }
}

// The base is initialised first, so the title still reads model; the body must use m_model,
// because model has been moved from by then.
ServisTipiForm::ServisTipiForm(std::optional<ServisTipiModel> model, QWidget *parent)
    : PageScaffold({ .bar = { .style = ScaffoldBar::Style::accent,
                       .title = model ? u"Servis Tipi Düzenle"_s : u"Yeni Servis Tipi"_s } },
          parent)
    , m_model(std::move(model))
{
    setObjectName(u"ServisTipiForm"_s);
    m_ad = new NuvFormField(
        { .label = u"Servis Tipi"_s, .icon = IconGlyph(u"build"_s), .hint = u"Örn: Araç Bakımı"_s, .text = m_model ? m_model->servisTipi : QString() });
    m_ad->setObjectName(u"servisTipi"_s);
    column()->addWidget(m_ad);
    m_kaydet = new QPushButton(m_model ? u"Güncelle"_s : u"Kaydet"_s);
    m_kaydet->setObjectName(u"kaydetButonu"_s);
    m_kaydet->setIcon(Theme::icon(u"save"_s, Theme::Role::onAccent, 20));
    m_kaydet->setFixedHeight(46);
    Theme::setButtonStyle(m_kaydet, Theme::Button::filled);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    column()->addWidget(m_kaydet);
}

QCoro::Task<void> ServisTipiForm::kaydet()
{
    BusyScope busy(this, m_kaydet);
    if (!busy.started())
        co_return;
    const QString ad = m_ad->text().trimmed();
    if (ad.isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Servis tipi boş olamaz."_s);
        co_return;
    }
    // With " Araç Bakımı " typed, a new type sends { 0, "Araç Bakımı" } and an existing one with
    // id 7 sends { 7, "Araç Bakımı" }.
    auto istek = m_back.ekleGuncelle({ m_model ? m_model->id : 0, ad });
    const bool ok = co_await std::move(istek);
    // A failed save leaves the form open with the typed text.
    if (busy && ok)
        closePage(true);
}
