/*
 * Loads price records by the typed filters, lets their new prices be raised together or typed one
 * by one, and sends the changed ones back. m_liste holds the rows and new-price texts, while the
 * grid's edit fields are only views of it, tied to a row by its place in the load. Each path that
 * changes the list ends in guncelle(), which sets what is visible and what the save button says.
 * Saving goes from kaydetSor() to kaydet(), and a successful save loads the list again with the
 * current filters.
 */
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"

#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/field.spec.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/typed.number.validator.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"
#include "pages/stok/stok.ortak.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A line edit that selects its whole text when tapped.
class SecenAlan : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The selection waits for the next turn of the event loop, because the mouse press that gives
    // focus goes on to place the cursor and would clear a selection made here.
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

// Returns the field it was given, so a new field can be guarded and stored in one expression.
QLineEdit *sayiAlani(QLineEdit *alan)
{
    guardNumberInput(alan, {});
    return alan;
}

} // namespace

TopluFiyatGuncelle::TopluFiyatGuncelle(QWidget *parent)
    : PageScaffold(
        { .bar
            = { .style = ScaffoldBar::Style::accent, .title = u"Toplu Fiyat Güncelle"_s, .leading = ScaffoldBar::Leading::back },
            .scroll = false,
            .maxWidth = QWIDGETSIZE_MAX },
        parent)
{
    setObjectName(u"TopluFiyatGuncelle"_s);
    addBarAction(
        u"filtreGoster"_s, u"filter_alt_off"_s, u"Filtre"_s, Theme::Role::onAccent, [this] { setFiltreGoster(!m_filtreGoster); });

    m_filtreKarti = new QWidget;
    m_filtreKarti->setObjectName(u"filtreKarti"_s);
    Theme::setCard(m_filtreKarti);
    auto *grid = new QGridLayout(m_filtreKarti);
    grid->setContentsMargins(12, 12, 12, 12);
    // The first text of each pair is the field's object name, its key in m_filtreler and its key
    // in the request. verileriGetir() looks up the same ten keys and uses the result without a
    // null check, so a key renamed or removed here must change there too.
    const QList<QList<QPair<QString, QString>>> satirlar = {
        { { u"aranan"_s, u"Arama (Kod / Ad)"_s } },
        { { u"specode"_s, u"Özel Kod 1"_s }, { u"specode2"_s, u"Özel Kod 2"_s } },
        { { u"specode3"_s, u"Özel Kod 3"_s }, { u"specode4"_s, u"Özel Kod 4"_s } },
        { { u"specode5"_s, u"Özel Kod 5"_s } },
        { { u"stgrpcode"_s, u"Stok Grup Kodu"_s }, { u"grpcode"_s, u"Grup Kodu"_s } },
        { { u"clientcode"_s, u"Cari Kodu"_s }, { u"clspecode"_s, u"Cari Özel Kodu"_s } },
    };
    for (int r = 0; r < satirlar.size(); ++r) {
        for (int c = 0; c < satirlar[r].size(); ++c) {
            auto *alan = new SecenAlan;
            alan->setObjectName(satirlar[r][c].first);
            alan->setPlaceholderText(satirlar[r][c].second);
            m_filtreler.insert(satirlar[r][c].first, alan);
            grid->addWidget(alan, r, c * (satirlar[r].size() == 1 ? 1 : 1), 1, satirlar[r].size() == 1 ? 2 : 1);
        }
    }
    auto *filtrele = new QPushButton(u"FİLTRELE"_s);
    filtrele->setObjectName(u"filtrele"_s);
    filtrele->setIcon(Theme::icon(u"filter_list"_s, Theme::Role::onAccent, 18));
    Theme::setButtonStyle(filtrele, Theme::Button::filled);
    connect(filtrele, &QPushButton::clicked, this, [this] { verileriGetir(); });
    grid->addWidget(filtrele, int(satirlar.size()), 0, 1, 2);
    column()->addWidget(m_filtreKarti);

    m_zamKarti = new QWidget;
    m_zamKarti->setObjectName(u"zamKarti"_s);
    Theme::setCard(m_zamKarti);
    auto *zam = new QHBoxLayout(m_zamKarti);
    zam->setContentsMargins(12, 8, 12, 8);
    zam->addWidget(new QLabel(u"Oransal Zam:"_s));
    m_oran = sayiAlani(new SecenAlan(u"0"_s));
    m_oran->setObjectName(u"oran"_s);
    m_oran->setPlaceholderText(u"Oran (%)"_s);
    m_oran->setToolTip(u"Oran (%)"_s);
    zam->addWidget(m_oran);
    m_yuvarlama = new QComboBox;
    m_yuvarlama->setObjectName(u"yuvarlama"_s);
    m_yuvarlama->setToolTip(u"Yuvarlama"_s);
    // The item data carries the rounding type as an int; zamUygula() casts it back, so the order
    // of the items does not matter.
    for (const auto &[tip, ad] : StokBack::yuvarlamaSecenekleri())
        m_yuvarlama->addItem(ad, int(tip));
    zam->addWidget(m_yuvarlama);
    auto *uygula = new QPushButton(u"Uygula"_s);
    uygula->setObjectName(u"uygula"_s);
    Theme::setButtonStyle(uygula, Theme::Button::filled);
    connect(uygula, &QPushButton::clicked, this, [this] { zamUygula(); });
    zam->addWidget(uygula);
    auto *filtre = new QPushButton(u"Filtre"_s);
    Theme::setButtonStyle(filtre, Theme::Button::outlined);
    connect(filtre, &QPushButton::clicked, this, [this] { setFiltreGoster(!m_filtreGoster); });
    zam->addWidget(filtre);
    zam->addStretch(1);
    column()->addWidget(m_zamKarti);

    // This column has no plain text: each cell is an edit field made by yeniFiyatHucresi().
    NwCell yeni = gridColumn(u"Yeni Fiyat"_s, u"_yeniFiyat"_s);
    yeni.fixedWidth = 180;
    yeni.cellBuilder = [this](const Json &row) { return yeniFiyatHucresi(row); };
    PwAdvancedTableOptions o;
    o.showExcel = true;
    o.showPdf = false;
    o.saveLayout = true;
    o.tableKey = u"StokTumFiyatlar"_s;
    o.minRowHeight = 56;
    o.showFilterToggle = false;
    // The grid reports the rows left after its own filter. They are passed on to m_liste, and the
    // button is refreshed because its text depends on them.
    o.onFiltered = [this](const JsonArray &rows) {
        m_liste.setGosterilen(rows);
        guncelle();
    };
    m_table = new PwAdvancedTable({}, fiyatSutunlari(yeni), o);
    column()->addWidget(m_table, 1);

    m_bos = new QLabel(u"Filtreleyerek fiyatları listeleyin."_s);
    m_bos->setObjectName(u"bosListe"_s);
    m_bos->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(m_bos, Theme::Role::muted);
    column()->addWidget(m_bos, 1);
    // Must come after all the cards, the table and the empty label are made, since guncelle() uses
    // them without checks. With no rows yet it shows the hint and creates no save button.
    guncelle();
}

void TopluFiyatGuncelle::setFiltreGoster(bool on)
{
    m_filtreGoster = on;
    guncelle();
}

// Sends the trimmed filter texts, empty ones included, and replaces the list with the answer. A
// null answer leaves the old rows and edits as they were.
QCoro::Task<void> TopluFiyatGuncelle::verileriGetir()
{
    BusyScope busy(this, "verileriGetir");
    if (!busy.started())
        co_return;
    JsonObject body;
    for (const char *k : { "aranan", "specode", "specode2", "specode3", "specode4", "specode5", "stgrpcode", "clientcode",
             "clspecode", "grpcode" })
        body[k] = json::fromQString(m_filtreler.value(QString::fromLatin1(k))->text().trimmed());
    // Made before the request, because the null branch below uses it to run the load again after a
    // sign-in.
    const SessionLoad oturum;
    auto istek = Api::call(Paths::stokTumFiyatlar, Json(std::move(body)));
    const Json cevap = co_await std::move(istek);
    // Checked right after the wait and before any member is touched, as the page may have closed
    // meanwhile.
    if (!busy)
        co_return;
    if (cevap.is_null()) {
        oturum.againAfterSignIn(this, [this] { verileriGetir(); });
        co_return;
    }
    const Json *ro = json::member(cevap, "resultObject");
    // An answer without an array loads as an empty list, so the page falls back to its hint text.
    m_liste.yukle(ro && ro->is_array() ? ro->as_array() : JsonArray());
    m_table->setRows(m_liste.gridSatirlari());
    // After a load every row counts as shown until the grid reports a narrower set through
    // onFiltered.
    m_liste.setGosterilen(m_liste.gridSatirlari());
    m_filtreGoster = false;
    guncelle();
}

// Raises the new prices in m_liste by the typed rate, then brings the existing edit fields in
// line. A rate such as "abc" gives a warning; a blank one counts as 0, and 0 ends the call without
// touching a row.
void TopluFiyatGuncelle::zamUygula()
{
    const std::optional<double> okunan = StokBack::ondalikOku(m_oran->text());
    if (!okunan && !m_oran->text().trimmed().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Oran (%): sayı okunamadı."_s, NuvDialogs::orange);
        return;
    }
    const double oran = okunan.value_or(0.0);
    if (oran == 0)
        return;
    m_liste.zamUygula(oran, StokBack::YuvarlamaTipi(m_yuvarlama->currentData().toInt()));
    // Only fields the grid has already made are found here. Rows without one need nothing, since
    // yeniFiyatHucresi() reads the text from m_liste when it builds the cell.
    for (QLineEdit *alan : findChildren<QLineEdit *>(u"yeniFiyatAlani"_s)) {
        const qsizetype sira = alan->property("sira").toLongLong();
        // setText() moves the cursor and clears the undo history, so a field that already has the
        // right text is left alone.
        if (alan->text() != m_liste.yeniFiyat(sira))
            alan->setText(m_liste.yeniFiyat(sira));
        satirDurumu(alan, sira);
    }
    guncelle();
}

// Does from code what typing does in a cell: stores the text, restyles the row's field if there is
// one, and refreshes the button. The list is written first because satirDurumu() reads the state
// from it.
void TopluFiyatGuncelle::setYeniFiyat(qsizetype sira, const QString &text)
{
    m_liste.setYeniFiyat(sira, text);
    for (QLineEdit *alan : findChildren<QLineEdit *>(u"yeniFiyatAlani"_s)) {
        if (alan->property("sira").toLongLong() == sira) {
            if (alan->text() != text)
                alan->setText(text);
            satirDurumu(alan, sira);
        }
    }
    guncelle();
}

// The row's own text: a cell made again (scroll) shows what was typed.
QWidget *TopluFiyatGuncelle::yeniFiyatHucresi(const Json &row)
{
    // Places run from 0 to size - 1: with 40 rows, 39 gets a field and 40 an empty widget. A row
    // without "_sira" gets the empty widget too.
    const std::optional<qint64> sira = Api::integer(row, "_sira");
    if (!sira || *sira < 0 || *sira >= m_liste.size())
        return new QWidget;
    auto *alan = sayiAlani(new SecenAlan(m_liste.yeniFiyat(*sira)));
    // zamUygula() and setYeniFiyat() find the field by this name and match it to its row by the
    // "sira" property.
    alan->setObjectName(u"yeniFiyatAlani"_s);
    alan->setProperty("sira", *sira);
    const qsizetype i = *sira;
    // textEdited fires for user input only, so the setText() calls elsewhere on this page do not
    // come back through here.
    connect(alan, &QLineEdit::textEdited, this, [this, alan, i](const QString &text) {
        m_liste.setYeniFiyat(i, text);
        satirDurumu(alan, i);
        guncelle();
    });
    satirDurumu(alan, i);
    return alan;
}

// Colours a field by its row's state. Unreadable is tested before changed, so a text that cannot
// be read shows as an error. A new field has no "durum" yet, which differs from all three states,
// so its first call always draws.
void TopluFiyatGuncelle::satirDurumu(QLineEdit *alan, qsizetype sira) const
{
    const QString durum = m_liste.okunamaz(sira) ? u"okunamaz"_s : m_liste.degisti(sira) ? u"degisti"_s : u"ayni"_s;
    if (alan->property("durum").toString() == durum)
        return; // drawn already: a keystroke that keeps the state restyles nothing
    alan->setProperty("durum", durum);
    if (durum == u"okunamaz"_s)
        Theme::setTint(alan, Theme::Role::danger, 0.08, 0.8);
    else if (durum == u"degisti"_s)
        Theme::setTint(alan, Theme::Role::deepOrange, 0.06, 0.8);
    else
        Theme::setTint(alan, Theme::Role::border, 0.0, 1.0);
}

// Derives visibility, button text and button state from m_liste and m_filtreGoster. Call it after
// changing either, or the page keeps showing the old state.
void TopluFiyatGuncelle::guncelle()
{
    const bool satirVar = m_liste.size() > 0;
    m_filtreKarti->setVisible(m_filtreGoster);
    m_zamKarti->setVisible(satirVar);
    m_table->setVisible(satirVar);
    m_bos->setVisible(!satirVar);
    if (!satirVar) {
        if (m_kaydet)
            m_kaydet->hide();
        return;
    }
    // With no change the button only reports shown and loaded rows and stays disabled; from one
    // change on it becomes the save action.
    const qsizetype degisen = m_liste.degisiklikSayisi();
    const QString text = degisen == 0
        ? QString(QString::number(m_liste.gosterilen().size()) + u" / "_s + QString::number(m_liste.size()) + u" kayıt"_s)
        : QString(QString::number(degisen) + u" değişiklik kaydet"_s);
    // Created on the first load that has rows, then reused and merely hidden when a later load is
    // empty.
    if (!m_kaydet)
        m_kaydet = floatingButton(u"kaydetButonu"_s, u"save"_s, text, [this] { kaydetSor(); });
    m_kaydet->setText(text);
    m_kaydet->setEnabled(degisen > 0);
    m_kaydet->show();
    m_kaydet->yerlestir();
}

QCoro::Task<void> TopluFiyatGuncelle::kaydetSor()
{
    // The page may be closed while the question is open, so self is tested before kaydet() is
    // called.
    QPointer<TopluFiyatGuncelle> self(this);
    const qsizetype degisen = m_liste.degisiklikSayisi();
    if (degisen == 0)
        co_return;
    const bool evet = co_await NuvDialogs::showAlert(
        u"Fiyat Güncelleme"_s, QString::number(degisen) + u" kayıt fiyatı değişecektir. Onaylıyor musunuz?"_s, true);
    if (self && evet)
        co_await kaydet();
}

// Saves without asking; the question belongs to kaydetSor().
QCoro::Task<void> TopluFiyatGuncelle::kaydet()
{
    BusyScope busy(this, m_kaydet.data());
    if (!busy.started())
        co_return;
    // Taken once before the request, so the count in the closing message is that of the rows sent,
    // even if the list changes during the wait.
    const JsonArray liste = m_liste.kayitListesi();
    if (liste.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Değişiklik yapılmadı."_s, NuvDialogs::orange, 2000);
        co_return;
    }
    auto istek = Api::call(Paths::topluFiyatGuncelle, Json(JsonObject { { "liste", liste } }));
    const Json cevap = co_await std::move(istek);
    if (!busy || cevap.is_null())
        co_return; // every edit stays
    // Marked as saved before the reload, so the button is refreshed without waiting for the second
    // request.
    m_liste.kaydedildi();
    guncelle();
    NuvDialogs::showSnackBar(u"Bilgi"_s, QString::number(liste.size()) + u" fiyat güncellendi."_s, std::nullopt, 2000);
    co_await verileriGetir();
}
