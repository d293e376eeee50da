/*
 * Shows the rows of one list request in a grid and reloads them through listeyiGetir on the first
 * show, after an editor closes and, if so set, on a search. A tap in the grid goes to
 * satiraDokunuldu, which either returns the row to the page's opener or hands it to the subclass.
 * The first load waits for the show because a virtual call made in the constructor would not reach
 * a subclass's listeGovdesi.
 */
#include "pages/tanimlar/tanim.liste.h"

#include "library/classes/navigator.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/tanimlar/yuzen.buton.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

TanimListe::TanimListe(TanimListeAyar ayar, QWidget *parent)
    : QWidget(parent)
    , m_ayar(std::move(ayar))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xFA));
    setPalette(pal);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // A picker sits in a modal page that may fill the window: it needs a way out without a tap.
    if (secimModu()) {
        auto *bar = new QWidget;
        bar->setObjectName(u"secimCubugu"_s);
        bar->setFixedHeight(44);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 0, 8, 0);
        row->addStretch(1);
        auto *kapat = new QToolButton;
        kapat->setObjectName(u"kapat"_s);
        kapat->setAutoRaise(true);
        kapat->setToolTip(u"Kapat"_s);
        kapat->setIcon(materialIcon(u"close"_s, QColor(0x42, 0x42, 0x42), 22));
        kapat->setIconSize(QSize(22, 22));
        connect(kapat, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });
        row->addWidget(kapat);
        col->addWidget(bar);
    }

    // Stays empty, and takes no height, until a subclass adds controls through ustAlan().
    m_ust = new QVBoxLayout;
    m_ust->setContentsMargins(0, 0, 0, 0);
    m_ust->setSpacing(0);
    col->addLayout(m_ust);

    PwAdvancedTableOptions options;
    options.onRowTap = [this](const Json &row) { satiraDokunuldu(row); };
    options.showExcel = true;
    options.showPdf = true;
    options.saveLayout = true;
    options.tableKey = m_ayar.tableKey;
    options.minRowHeight = 44;
    options.showFilterToggle = false;
    if (m_ayar.aramaIleYenile)
        options.onSearch = [this](const QString &) { listeyiGetir(); };
    m_tablo = new PwAdvancedTable(JsonArray(), m_ayar.columns, options);
    col->addWidget(m_tablo, 1);
}

TanimListe::~TanimListe() = default;

void TanimListe::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_yuklendi)
        return;
    // Marks the first load as started, not as answered: if it fails, showing the page again does
    // not retry it.
    m_yuklendi = true;
    listeyiGetir();
}

Json TanimListe::listeGovdesi() const
{
    JsonObject body;
    body["aranan"] = "";
    return body;
}

QCoro::Task<void> TanimListe::listeyiGetir()
{
    QPointer<TanimListe> self(this);
    const Json body = listeGovdesi();
    HttpArgs args;
    args.body = body;
    args.showLoading = m_ayar.showLoading;
    // A count and not a flag, since loads may overlap: two in flight make 2, and each takes off
    // one when it ends, answered or failed.
    ++m_bekleyen;
    const Json answer = co_await PimHttp::instance().httpRequest(m_ayar.listePath, args);
    if (!self)
        co_return;
    --m_bekleyen;
    if (answer.is_null())
        co_return; // the client has shown the failure; the rows stay
    const Json *ro = json::member(answer, "resultObject");
    // Copied into default storage, so the rows do not depend on the answer's. A "resultObject" of
    // null empties the grid here, whereas a null answer has already returned above and kept the
    // old rows.
    m_satirlar = ro && ro->is_array() ? JsonArray(ro->as_array(), boost::json::storage_ptr()) : JsonArray();
    ++m_yuklemeSayisi;
    m_tablo->setRows(m_satirlar);
    satirlarYuklendi();
}

QCoro::Task<void> TanimListe::editorAc(QWidget *editor, ModalSizeType size)
{
    QPointer<TanimListe> self(this);
    co_await NuvDialogs::showPageInModal(editor, size);
    if (!self)
        co_return;
    // Awaited, so the task ends only once the reload has been answered or has failed.
    co_await listeyiGetir();
}

void TanimListe::satiraDokunuldu(const Json &row)
{
    if (secimModu())
        sec(row);
    else
        satirTiklandi(row);
}

void TanimListe::satirTiklandi(const Json &) { }

void TanimListe::sec(const Json &row)
{
    // A copy of its own, free of the list answer's storage.
    Navigator::popRouteOf(this, QVariant::fromValue(Json(row, boost::json::storage_ptr())));
}

QCoro::Task<std::optional<Json>> TanimListe::secimIcinAc(TanimListe *liste, ModalSizeType size)
{
    const QVariant result = co_await NuvDialogs::showPageInModal(liste, size);
    // The type is compared first because value<Json>() on a result of another type would give a
    // default Json, which the caller would take for a picked row.
    if (result.metaType() == QMetaType::fromType<Json>())
        co_return result.value<Json>();
    co_return std::nullopt;
}

// An id that is not readable as an integer also gives 0, which TanimEditor treats as a new record.
qint64 TanimListe::satirId(const Json &row)
{
    const Json *id = json::member(row, "id");
    return id ? json::intOf(*id).value_or(0) : 0;
}

NwCell TanimListe::sutun(const QString &title, const QString &key, enmCellType type, bool toplam)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    if (toplam)
        c.showTotal = true;
    return c;
}

// Makes a new button on each call. onClick must hold a callable, because an empty std::function
// throws when the button is clicked.
YuzenButon *TanimListe::ekleButonu(std::function<void()> onClick)
{
    auto *b = new YuzenButon(u"add"_s, {}, this);
    b->setObjectName(u"ekleButonu"_s);
    b->setToolTip(u"Ekle"_s);
    connect(b, &QPushButton::clicked, this, [onClick] { onClick(); });
    return b;
}

// Created on first use and then reused, so repeated calls return the same menu.
YuzenMenu *TanimListe::yuzenMenu()
{
    if (!m_menu) {
        m_menu = new YuzenMenu(this);
        m_menu->setObjectName(u"yuzenMenu"_s);
    }
    return m_menu;
}
