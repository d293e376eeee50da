/*
 * Lets the user open a TCP connection, collect sale lines and send them as one JSON request, with
 * the traffic shown in a log. connectToBridge takes the socket over from TcpBaglanti and wires its
 * signals; arriving bytes gather in m_buffer and reach the log line by line, without being matched
 * to a request. addItem checks the typed fields before m_items grows, refreshItems redraws the
 * list from it, and sendTransaction turns it into scaled integers. m_socket and m_connected change
 * together, and refreshState must follow, since the buttons and the status chip do not update
 * themselves.
 */
#include "pages/yazarkasa/pos.sale.page.h"

#include "library/classes/belge.model.h"
#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.parcasi.h"
#include "library/classes/ortak.h"
#include "library/classes/tcp.baglanti.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/theme.h"
#include "library/models/field.kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A typed number under the decimal rule (model::typedReal); an empty text gives `bos`; nothing
// when it does not read.
std::optional<double> sayiOku(const QString &text, std::optional<double> bos = std::nullopt)
{
    // With `bos` 0.0 a blank discount field reads as 0; without it the default is a JSON null,
    // which the check below turns into nothing.
    const std::optional<Json> v = model::valueOfText(FieldKind::decimal, text, bos ? Json(*bos) : Json(nullptr));
    if (!v || v->is_null())
        return std::nullopt;
    return v->to_number<double>();
}

// Builds a titled card and hands its layout back through `body` for the caller to fill. The card
// has no parent yet, so the caller must add it to a layout. The stretch pushes `trailing` to the
// right end of the title row.
QFrame *kart(const QString &baslik, QVBoxLayout **body, QWidget *trailing = nullptr)
{
    auto *card = new QFrame;
    card->setObjectName(u"kart"_s);
    Theme::setBackground(card, Theme::Role::surface);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(Theme::spacing);
    auto *row = new QHBoxLayout;
    auto *title = new QLabel(baslik);
    Theme::setType(title, Theme::Type::heading);
    row->addWidget(title);
    row->addStretch();
    if (trailing)
        row->addWidget(trailing);
    layout->addLayout(row);
    *body = layout;
    return card;
}

// A message as the log shows it: cut at the longest line a device answers with.
QString kisalt(const QString &text)
{
    return text.size() > TcpBaglanti::kSatirSiniri ? text.left(TcpBaglanti::kSatirSiniri) + u'…' : text;
}

// A field takes two rows of the grid, the caption above its edit: logical row 1 lands in grid rows
// 2 and 3. Callers count in logical rows.
QLineEdit *alan(const QString &objectName, const QString &label, const QString &text, QGridLayout *grid, int row, int column)
{
    auto *caption = new QLabel(label);
    Theme::setType(caption, Theme::Type::label);
    auto *edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    grid->addWidget(caption, row * 2, column);
    grid->addWidget(edit, row * 2 + 1, column);
    return edit;
}

} // namespace

// Writes the line with its numbers as scaled integers: a price of 25.00 becomes 2500 and a
// quantity of 2 becomes 2000. The first value that yuvarla gives nothing for ends the conversion
// with an error naming the line, the field and the value. `sira` is used for that message and does
// not go into the JSON.
CihazSonucu<JsonObject> PosSalePage::SaleItem::toJson(int sira) const
{
    JsonObject o;
    o["name"] = json::fromQString(name);
    const struct {
        const char *key;
        double value;
        double scale;
        QString alan;
        QString birim;
    } wire[] = {
        { "unitPrice", birimFiyat, 100, u"birim fiyatı"_s, u" ₺"_s },
        { "multiplier", miktar, 1000, u"miktarı"_s, {} },
        { "discountRate", indirimOrani, 100, u"indirim oranı"_s, {} },
        { "discountAmount", indirimTutari, 1000, u"indirim tutarı"_s, u" ₺"_s },
    };
    for (const auto &w : wire) {
        const std::optional<qint64> n = YazarkasaSatis::yuvarla(w.value * w.scale);
        if (!n)
            return CihazSonucu<JsonObject>::hatali(
                YazarkasaSatis::satirSinirDisi(sira, name, w.alan, YazarkasaSatis::sayiMetni(w.value) + w.birim));
        o[w.key] = *n;
    }
    o["section"] = section;
    o["unit"] = 0.0;
    return CihazSonucu<JsonObject>::basarili(std::move(o));
}

// The no-break space keeps the amount and its ₺ on one line when a label wraps.
QString PosSalePage::formatPrice(double value)
{
    return Ortak::formatMoney(value) + u"\u00a0₺"_s;
}

// Added up afresh from m_items on each call, so there is no stored sum to keep in step; an empty
// list gives 0.
double PosSalePage::total() const
{
    double sum = 0;
    for (const SaleItem &item : m_items)
        sum += item.tutar();
    return sum;
}

PosSalePage::PosSalePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"PosSalePage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new PageScaffold({.bar = {.style = ScaffoldBar::Style::accent, .title = u"POS Satış"_s,
                                       .leading = ScaffoldBar::Leading::none}});
    outer->addWidget(page);

    m_chip = new QLabel;
    m_chip->setObjectName(u"baglantiDurumu"_s);
    // This bar action serves as a status icon, so its click handler is empty; refreshState swaps
    // the icon and its colour.
    m_chipIcon = page->addBarAction(u"baglantiIkonu"_s, u"link_off"_s, QString(), Theme::Role::danger, [] {});
    page->addBarWidget(m_chip);

    // TCP connection
    QVBoxLayout *body = nullptr;
    page->column()->addWidget(kart(u"TCP Bağlantısı"_s, &body));
    auto *grid = new QGridLayout;
    m_host = alan(u"host"_s, u"Host"_s, u"127.0.0.1"_s, grid, 0, 0);
    m_port = alan(u"port"_s, u"Port"_s, u"17800"_s, grid, 0, 1);
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    body->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    m_connect = new QPushButton(u"Bağlan"_s);
    m_connect->setObjectName(u"baglan"_s);
    Theme::setButtonStyle(m_connect, Theme::Button::filled);
    m_disconnect = new QPushButton(u"Kes"_s);
    m_disconnect->setObjectName(u"kes"_s);
    Theme::setButtonStyle(m_disconnect, Theme::Button::outlined);
    buttons->addWidget(m_connect);
    buttons->addWidget(m_disconnect);
    body->addLayout(buttons);
    // The lambda drops the returned task. A QCoro task starts at once and runs on without its task
    // object, so connectToBridge itself has to watch whether the page still exists.
    connect(m_connect, &QPushButton::clicked, this, [this] { connectToBridge(); });
    connect(m_disconnect, &QPushButton::clicked, this, [this] { disconnectFromBridge(); });

    // Item entry
    page->column()->addWidget(kart(u"Ürün Ekle"_s, &body));
    grid = new QGridLayout;
    m_name = alan(u"urunAdi"_s, u"Ürün Adı"_s, u"Çay"_s, grid, 0, 0);
    m_price = alan(u"fiyat"_s, u"Fiyat (₺)"_s, u"25.00"_s, grid, 0, 1);
    m_quantity = alan(u"adet"_s, u"Adet"_s, u"2"_s, grid, 0, 2);
    m_discountRate = alan(u"indirimOrani"_s, u"İndirim %"_s, u"0"_s, grid, 1, 0);
    m_discountAmount = alan(u"indirimTutari"_s, u"İndirim (₺)"_s, u"0"_s, grid, 1, 1);
    m_section = alan(u"bolum"_s, u"Bölüm"_s, u"2"_s, grid, 1, 2);
    for (QLineEdit *e : {m_price, m_quantity, m_discountRate, m_discountAmount})
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_section->setInputMethodHints(Qt::ImhDigitsOnly);
    body->addLayout(grid);
    auto *add = new QPushButton(u"Ürünü Listeye Ekle"_s);
    add->setObjectName(u"urunEkle"_s);
    Theme::setButtonStyle(add, Theme::Button::filled);
    body->addWidget(add);
    connect(add, &QPushButton::clicked, this, &PosSalePage::addItem);

    // Items
    m_totalLabel = new QLabel;
    m_totalLabel->setObjectName(u"toplam"_s);
    Theme::setType(m_totalLabel, Theme::Type::bodyStrong);
    page->column()->addWidget(kart(u"Ürünler"_s, &body, m_totalLabel));
    m_itemList = new QVBoxLayout;
    body->addLayout(m_itemList);

    // Payment
    page->column()->addWidget(kart(u"Ödeme"_s, &body));
    auto *paymentLabel = new QLabel(u"Ödeme Tipi"_s);
    Theme::setType(paymentLabel, Theme::Type::label);
    m_paymentType = new QComboBox;
    m_paymentType->setObjectName(u"odemeTipi"_s);
    // The chosen text itself is sent as paymentType, so rewording or translating an entry changes
    // the request.
    m_paymentType->addItems({u"kredi"_s, u"nakit"_s, u"yemek"_s, u"havale"_s});
    m_invoice = new QCheckBox(u"Fatura ile"_s);
    m_invoice->setObjectName(u"faturaIle"_s);
    m_send = new QPushButton;
    m_send->setObjectName(u"satisiGonder"_s);
    Theme::setButtonStyle(m_send, Theme::Button::filled);
    body->addWidget(paymentLabel);
    body->addWidget(m_paymentType);
    body->addWidget(m_invoice);
    body->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, &PosSalePage::sendTransaction);

    // Log
    auto *clear = new QPushButton(u"Temizle"_s);
    clear->setObjectName(u"logTemizle"_s);
    Theme::setButtonStyle(clear, Theme::Button::flat);
    page->column()->addWidget(kart(u"TCP Log"_s, &body, clear));
    m_logView = new QPlainTextEdit;
    m_logView->setObjectName(u"tcpLog"_s);
    m_logView->setReadOnly(true);
    // Comes after setReadOnly, which resets the interaction flags and would take keyboard
    // selection away again.
    m_logView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_logView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_logView->setMaximumHeight(220);
    m_logView->setMaximumBlockCount(kLogSatiri); // older lines go as new ones come
    m_logEmpty = new QLabel(u"Henüz mesaj yok..."_s);
    m_logEmpty->setObjectName(u"logBos"_s);
    Theme::setTextRole(m_logEmpty, Theme::Role::muted);
    body->addWidget(m_logView);
    body->addWidget(m_logEmpty);
    connect(clear, &QPushButton::clicked, this, [this] { setLog(QString()); });

    // The chip, the total and the send button were created without text. These calls fill them and
    // need all the widgets above to exist.
    refreshItems();
    refreshState();
    setLog(QString());
}

PosSalePage::~PosSalePage()
{
    if (m_socket) {
        // abort() can emit disconnected at once. Cutting the signals first keeps onSocketClosed
        // from running on a page that is being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
}

void PosSalePage::showSnack(const QString &text, const QColor &color)
{
    NuvDialogs::showSnackBar(QString(), text, color, 2000);
}

QString PosSalePage::logText() const
{
    return m_logView->toPlainText();
}

// Shows either the log or the "no messages" label. It must run after each change of the log text,
// as setLog and appendLog do.
void PosSalePage::logDurumu()
{
    const bool bos = m_logView->document()->isEmpty();
    m_logView->setVisible(!bos);
    m_logEmpty->setVisible(bos);
}

// Replaces the whole log. A connection attempt reports its result this way, so the lines of an
// earlier connection disappear; an empty text clears the log.
void PosSalePage::setLog(const QString &line)
{
    m_logView->setPlainText(line);
    logDurumu();
}

void PosSalePage::appendLog(const QString &line)
{
    m_logView->appendPlainText(line);
    // Moving the cursor to the end scrolls the newest line into view.
    m_logView->moveCursor(QTextCursor::End);
    logDurumu();
}

// While an attempt is running, m_connecting is true and m_connected still false, so both buttons
// are disabled.
void PosSalePage::refreshState()
{
    m_chip->setText(m_connected ? u"Bağlı"_s : u"Bağlı Değil"_s);
    const Theme::Role role = m_connected ? Theme::Role::success : Theme::Role::danger;
    Theme::setTextRole(m_chip, role);
    m_chipIcon->setIcon(Theme::icon(m_connected ? u"link"_s : u"link_off"_s, role, 20));
    m_connect->setEnabled(!m_connected && !m_connecting);
    m_disconnect->setEnabled(m_connected);
}

// Redraws the rows, the total and the send button from m_items. Run it after each change of the
// list.
void PosSalePage::refreshItems()
{
    // takeAt gives up the layout item but leaves its widget alive, so both are deleted.
    while (QLayoutItem *item = m_itemList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_items.isEmpty()) {
        auto *empty = new QLabel(u"Henüz ürün eklenmedi"_s);
        empty->setObjectName(u"urunYok"_s);
        Theme::setTextRole(empty, Theme::Role::muted);
        m_itemList->addWidget(empty);
    }
    for (int i = 0; i < m_items.size(); ++i) {
        const SaleItem &item = m_items[i];
        auto *row = new QWidget;
        row->setObjectName(u"urunSatiri"_s);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        auto *texts = new QVBoxLayout;
        auto *title = new QLabel(item.name + u" x"_s + Ortak::formatQuantity(item.miktar));
        title->setObjectName(u"urunBaslik"_s);
        Theme::setType(title, Theme::Type::bodyStrong);
        QString detail = formatPrice(item.birimFiyat) + u" / adet"_s;
        if (item.indirimTutari > 0)
            detail += u"  •  İndirim: "_s + formatPrice(item.indirimTutari);
        auto *sub = new QLabel(detail);
        sub->setObjectName(u"urunDetay"_s);
        Theme::setTextRole(sub, Theme::Role::muted);
        texts->addWidget(title);
        texts->addWidget(sub);
        layout->addLayout(texts, 1);
        auto *amount = new QLabel(formatPrice(item.tutar()));
        amount->setObjectName(u"urunTutar"_s);
        Theme::setType(amount, Theme::Type::bodyStrong);
        layout->addWidget(amount);
        auto *remove = new QToolButton;
        remove->setObjectName(u"urunSil"_s);
        remove->setIcon(Theme::icon(u"delete"_s, Theme::Role::danger, 20));
        remove->setToolTip(u"Sil"_s);
        // The row holds its index by value. That stays right because adding or removing an item
        // rebuilds all the rows with new indexes.
        connect(remove, &QToolButton::clicked, this, [this, i] { removeItem(i); });
        layout->addWidget(remove);
        m_itemList->addWidget(row);
    }
    m_totalLabel->setText(u"Toplam: "_s + formatPrice(total()));
    m_send->setText(u"Satışı Gönder  •  "_s + formatPrice(total()));
}

// Opens the connection without blocking the page. The host and port are read before the wait, so
// the messages name the address that was dialled even if the fields are edited meanwhile.
QCoro::Task<void> PosSalePage::connectToBridge()
{
    if (m_connected || m_connecting)
        co_return;
    // The page may be destroyed during the wait below; `self` is then null and no member may be
    // touched.
    QPointer<PosSalePage> self(this);
    const QString host = m_host->text().trimmed();
    bool ok = false;
    int port = m_port->text().trimmed().toInt(&ok, 10);
    // A port that is empty or not a whole number, such as "abc", falls back to 17800.
    if (!ok)
        port = 17800;
    // Set before the wait, so that a second call meanwhile returns at the guard above.
    m_connecting = true;
    refreshState();
    auto baglanti = std::make_shared<TcpBaglanti>();
    const std::optional<QString> hata = co_await baglanti->baglan(host, port, 5000);
    if (!self)
        co_return;
    m_connecting = false;
    if (hata) {
        showSnack(u"Bağlanamadı: "_s + *hata, Theme::color(Theme::Role::danger));
        setLog(u"Bağlantı hatası: "_s + *hata);
        refreshState();
        co_return;
    }
    // The page keeps the socket; the helper gives it up.
    m_socket = baglanti->socket();
    m_socket->setParent(this);
    baglanti->birak();
    // Bytes left from an earlier connection must not run into the first line of this one. m_arama
    // belongs to the buffer's content and is reset with it.
    m_buffer.clear();
    m_arama = {};
    connect(m_socket, &QTcpSocket::readyRead, this, &PosSalePage::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &PosSalePage::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &PosSalePage::onSocketClosed);
    m_connected = true;
    const QString target = host + u':' + QString::number(port);
    setLog(u"Bağlandı → "_s + target);
    showSnack(u"Bağlandı: "_s + target, Theme::color(Theme::Role::indigo));
    refreshState();
    // Data that arrived before readyRead was connected gives no signal of its own, so it is read
    // here.
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
}

// TCP delivers bytes without regard to line ends, so one call may bring half a line or several.
// Complete lines are logged in order, and an unfinished one waits in m_buffer for the next bytes.
void PosSalePage::onReadyRead()
{
    if (!m_socket)
        return;
    m_buffer += m_socket->readAll();
    while (const std::optional<QByteArray> line = ilkDoluSatir(m_buffer, false, m_arama)) {
        appendLog(u"← "_s + kisalt(QString::fromUtf8(*line).trimmed()));
        showSnack(u"Yanıt alındı"_s, Theme::color(Theme::Role::success));
    }
    // A line that does not end within the bound is logged cut, as far as it came.
    if (m_buffer.size() > TcpBaglanti::kSatirSiniri) {
        // The cut can fall inside a character: ₺ takes three bytes in UTF-8. The stateful decoder
        // holds an incomplete end back, where fromUtf8 would show a replacement mark.
        QStringDecoder utf8(QStringDecoder::Utf8);
        appendLog(u"← "_s + QString(utf8.decode(QByteArrayView(m_buffer).first(TcpBaglanti::kSatirSiniri))) + u'…');
        m_buffer.clear();
        m_arama = {};
    }
}

void PosSalePage::onSocketError()
{
    if (!m_socket || !m_connected || m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return; // the end of the connection is told by onSocketClosed
    const QString text = TcpBaglanti::hataMetni(m_socket->error(), m_socket->errorString());
    m_connected = false;
    // With the signals cut, a later disconnected cannot reach onSocketClosed and report the same
    // loss twice. The socket is released with deleteLater because this slot runs inside one of its
    // own signals.
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    appendLog(u"HATA: "_s + text);
    showSnack(u"Bağlantı hatası"_s, Theme::color(Theme::Role::danger));
    refreshState();
}

void PosSalePage::onSocketClosed()
{
    if (!m_socket)
        return;
    // Reads what came in just before the close, so a last answer still reaches the log. This needs
    // m_socket, so it stands before the release.
    onReadyRead();
    m_connected = false;
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    showSnack(u"Bağlantı kapandı"_s, Theme::color(Theme::Role::orange));
    refreshState();
}

void PosSalePage::disconnectFromBridge()
{
    if (m_socket) {
        // Cut before abort(), whose disconnected signal would otherwise run onSocketClosed and
        // announce a closed connection for the user's own request. abort() also drops data not yet
        // sent.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_connected = false;
    appendLog(u"Bağlantı kesildi."_s);
    refreshState();
}

// Reads all the fields first and appends the item after every check has passed, so a refused entry
// leaves m_items as it was. Blank discounts count as 0, while a blank price or quantity is
// refused.
void PosSalePage::addItem()
{
    const auto price = sayiOku(m_price->text());
    const auto quantity = sayiOku(m_quantity->text());
    const auto rate = sayiOku(m_discountRate->text(), 0.0);
    const auto amount = sayiOku(m_discountAmount->text(), 0.0);
    bool sectionOk = false;
    const qint64 section = m_section->text().trimmed().toLongLong(&sectionOk);
    if (!price || !quantity || !rate || !amount) {
        showSnack(u"Fiyat, adet ve indirim sayı olmalı"_s, Theme::color(Theme::Role::warning));
        return;
    }
    // A rate means 0 to 100 %.
    if (const QString indirimHatasi = Belge::indirimHatasi(u"İndirim %"_s, *rate); !indirimHatasi.isEmpty()) {
        showSnack(indirimHatasi, Theme::color(Theme::Role::warning));
        return;
    }
    // An amount takes at most what the line comes to after its rate.
    const double kalan = *price * *quantity * (1 - *rate / 100);
    if (*amount < 0 || kurus(*amount) > kurus(kalan)) {
        showSnack(u"İndirim (₺) 0 ile satırın tutarı ("_s + Ortak::formatMoney(kalan) + u" ₺) arasında olmalı."_s,
            Theme::color(Theme::Role::warning));
        return;
    }
    SaleItem item;
    item.name = m_name->text().trimmed();
    item.birimFiyat = *price;
    item.miktar = *quantity;
    item.indirimOrani = *rate;
    item.indirimTutari = *amount;
    // An empty or unreadable section becomes 1 without a message.
    item.section = sectionOk ? section : 1;
    m_items.append(item);
    refreshItems();
}

void PosSalePage::removeItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    refreshItems();
}

// Builds the complete request before writing, so a refusal on the way sends nothing. The list is
// kept after sending, and the answer arrives later through onReadyRead.
void PosSalePage::sendTransaction()
{
    if (!m_connected || !m_socket) {
        showSnack(u"Önce bağlanın"_s, Theme::color(Theme::Role::orange));
        return;
    }
    if (m_items.isEmpty()) {
        showSnack(u"En az bir ürün ekleyin"_s, Theme::color(Theme::Role::orange));
        return;
    }
    const QString type = m_paymentType->currentText();
    // What the register cannot carry is refused, naming its item; nothing is written.
    JsonArray items;
    for (int i = 0; i < m_items.size(); ++i) {
        // Positions in messages count from 1, the list from 0.
        CihazSonucu<JsonObject> item = m_items[i].toJson(i + 1);
        if (!item) {
            showSnack(item.hata, Theme::color(Theme::Role::danger));
            return;
        }
        items.push_back(std::move(*item.deger));
    }
    // One payment covers the whole sale: a total of 50.00 goes out as 5000.
    const std::optional<qint64> amountKurus = YazarkasaSatis::yuvarla(total() * 100);
    if (!amountKurus) {
        showSnack(YazarkasaSatis::toplamSinirDisi(total()), Theme::color(Theme::Role::danger));
        return;
    }
    JsonObject payment;
    payment["paymentType"] = json::fromQString(type);
    payment["amountKurus"] = *amountKurus;
    JsonArray payments;
    payments.push_back(payment);
    JsonObject params;
    params["withInvoice"] = m_invoice->isChecked();
    params["items"] = items;
    params["payments"] = payments;
    params["paymentType"] = json::fromQString(type);
    JsonObject request;
    // The number moves on with each request that gets this far, even when the write below fails,
    // and it is sent as text.
    request["id"] = json::fromQString(QString::number(m_requestNo++));
    request["cmd"] = "sale_transaction";
    request["params"] = params;
    const QByteArray text = json::writeBytes(request);
    // The line feed ends the request. write() queues the bytes and returns -1 on failure, so the
    // "sent" message below means that the socket accepted them, not that the sale was confirmed.
    if (m_socket->write(text + '\n') < 0) {
        showSnack(u"Gönderme hatası: "_s + m_socket->errorString(), Theme::color(Theme::Role::danger));
        return;
    }
    // The log gets a shortened copy; the socket was given the full text.
    appendLog(u"→ "_s + kisalt(QString::fromUtf8(text)));
    showSnack(u"Gönderildi"_s, Theme::color(Theme::Role::indigo));
}
