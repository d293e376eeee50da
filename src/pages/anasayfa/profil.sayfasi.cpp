/*
 * Builds the profile page: a gradient header, a tab with user and company details, and a tab with
 * a password form. The label texts are read from the session data in Ortak while the constructor
 * builds the widgets, so later changes there show only on a newly made page. Two buttons start
 * coroutines that call the server through PimHttp, mark their button busy, wait, report by snack
 * bar or alert, and release the button. The page can be destroyed during such a wait, so both
 * coroutines keep a QPointer to it and check that before touching its widgets again.
 */
#include "pages/anasayfa/profil.sayfasi.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Both colours are read once, during static initialisation, and keep that value for the whole run;
// the calls to Theme::color further down read their role when they run.
const QColor accent = Theme::color(Theme::Role::accent);
const QColor gri = Theme::color(Theme::Role::muted);

// A member of an object level; nothing when the level is missing or no object, or the member is null.
const Json *uye(const Json *level, std::string_view key)
{
    // The test for an object comes before as_object, so a missing or oddly typed level ends in the
    // caller's fallback instead of an error.
    if (!level || !level->is_object())
        return nullptr;
    // The result points into the level's own data and is valid only as long as that data is
    // neither changed nor destroyed.
    const Json *v = level->as_object().if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

// The text of a member, or the fallback when uye finds none. An empty text counts as a value here:
// with the fallback "-", a stored "" still comes back as "".
QString deger(const Json *level, std::string_view key, const QString &fallback)
{
    const Json *v = uye(level, key);
    return v ? json::textOf(*v) : fallback;
}

// The same, and the fallback also for an empty text.
QString doluDeger(const Json *level, std::string_view key, const QString &fallback)
{
    const QString s = deger(level, key, fallback);
    return s.isEmpty() ? fallback : s;
}

// The body of the password change. The repeated new password is not part of it, as it is only
// compared on the page. The member names belong to the request and must not be changed on this
// side alone.
Json sifreGovdesi(const QString &kullaniciAdi, const QString &eski, const QString &yeni)
{
    JsonObject b;
    b["KullaniciAdi"] = json::fromQString(kullaniciAdi);
    b["EskiSifre"] = json::fromQString(eski);
    b["YeniSifre"] = json::fromQString(yeni);
    return b;
}

// The body is referred to, not copied: it must outlive the call's start.
HttpArgs sessizPost(const Json &body)
{
    HttpArgs a;
    a.body = body;
    a.showLoading = false;
    return a;
}

// The call without a body of its own. The loading display is turned off as in sessizPost, since
// the page shows progress on the button or ring that started the call.
HttpArgs sessizPostGovdesiz()
{
    HttpArgs a;
    a.showLoading = false;
    return a;
}

// The answer's resultMessage, or the fallback when it is missing or null. An empty message is
// returned as it is.
QString mesajVeya(const Json &cevap, const QString &fallback)
{
    const Json *m = json::member(cevap, "resultMessage");
    return m && !m->is_null() ? json::textOf(*m) : fallback;
}

// True only for the JSON value true: a null pointer, a JSON null, the number 1 and the text "true"
// all give false, so an unexpected answer is never taken for success.
bool tamDogru(const Json *v)
{
    return v && v->is_bool() && v->as_bool();
}

// The blue band behind the user's initials and names.
class GradientBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient is made from the current rect at each paint, so it runs from corner to corner
    // at whatever size the layout gives the band.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, Theme::color(Theme::Role::accentDeep));
        g.setColorAt(1, Theme::color(Theme::Role::accentBright));
        p.fillRect(rect(), g);
    }
};

// A tab's transparent scrolling column (20 pixels of margin, 16 between the cards).
QScrollArea *sekmeKaydirma(QVBoxLayout **col)
{
    // clearScrollColumn fills in *col, so it has to run before the margins and the spacing are set
    // through it.
    QScrollArea *scroll = clearScrollColumn(col);
    (*col)->setContentsMargins(20, 20, 20, 20);
    (*col)->setSpacing(16);
    return scroll;
}

} // namespace

// The page itself does not scroll, because each tab brings its own scroll area; the header and the
// tab bar therefore stay in place while a tab's cards move. showAppBar chooses between the accent
// bar and no bar at all.
ProfilSayfasi::ProfilSayfasi(bool showAppBar, QWidget *parent)
    : PageScaffold({ .bar = { .style = showAppBar ? ScaffoldBar::Style::accent : ScaffoldBar::Style::none,
                              .title = u"Profilim"_s,
                              .leading = ScaffoldBar::Leading::back,
                              .titleType = ScaffoldBar::TitleType::large,
                              .padding = QMargins(8, 0, 16, 0) },
                     .scroll = false },
          parent)
    , m_showAppBar(showAppBar)
{
    setObjectName(u"ProfilSayfasi"_s);
    QVBoxLayout *col = column();

    col->addWidget(buildHeader());

    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(u"profilSekmeleri"_s);
    m_tabBar->addTab(u"Profil Bilgileri"_s);
    m_tabBar->addTab(u"Şifre Değiştir"_s);
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    Theme::setUnderlineTabs(m_tabBar);
    col->addWidget(m_tabBar);

    m_tabs = new QStackedWidget;
    // The pages must be added in the order of the tab titles, because the tab index is used
    // directly as the page index: 0 is the details, 1 the password form. Both sides start at 0, so
    // nothing needs matching up before the connection is made.
    m_tabs->addWidget(buildProfilTab());
    m_tabs->addWidget(buildSifreTab());
    col->addWidget(m_tabs, 1);
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
}

ProfilSayfasi::~ProfilSayfasi() = default;

// ---- values of the sign-in answer -----------------------------------------------------------

QString ProfilSayfasi::tamAd() const
{
    // With no name in the session the placeholder "Kullanıcı" is shown, and initialsText then
    // makes "K" of it.
    return deger(Ortak::kullanici(), "tamAd", u"Kullanıcı"_s);
}

QString ProfilSayfasi::kullaniciMail() const
{
    // This value is more than a label: sifreDegistir also sends it as KullaniciAdi, so a change
    // here changes the request too.
    return deger(Ortak::jwtAuthenticate(), "kullaniciMail", u"-"_s);
}

QString ProfilSayfasi::kullaniciUnvan() const
{
    return deger(Ortak::jwtAuthenticate(), "kullaniciUnvan", u"-"_s);
}

QString ProfilSayfasi::gsm() const
{
    // doluDeger, not deger: an empty number shows as "-" instead of a blank row. The company's
    // phone and e-mail are read the same way.
    return doluDeger(Ortak::kullanici(), "gsm", u"-"_s);
}

QString ProfilSayfasi::cariUnvan() const
{
    return deger(Ortak::cari(), "unvan", u"-"_s);
}

QString ProfilSayfasi::cariKod() const
{
    return deger(Ortak::cari(), "kod", u"-"_s);
}

QString ProfilSayfasi::cariTelefon() const
{
    return doluDeger(Ortak::cari(), "telefon", u"-"_s);
}

QString ProfilSayfasi::cariEposta() const
{
    return doluDeger(Ortak::cari(), "eposta", u"-"_s);
}

QString ProfilSayfasi::veritabani() const
{
    return deger(Ortak::cari(), "veritabani", u"-"_s);
}

QString ProfilSayfasi::initialsText() const
{
    return initialsOf(tamAd());
}

// The first letters of the first and the last word, passed through Ortak::buyukHarf. "Ayşe Nur
// Demir" gives three parts, of which "A" and "D" are used; a single word gives one letter.
QString ProfilSayfasi::initialsOf(const QString &tamAd)
{
    // Trimming first makes sure that the first and last parts are not empty when there are
    // several. Doubled spaces inside a name only add empty parts in the middle, which are not
    // looked at.
    const QStringList parts = tamAd.trimmed().split(u' ');
    if (parts.size() >= 2 && !parts.first().isEmpty() && !parts.last().isEmpty())
        return Ortak::buyukHarf(parts.first().left(1) + parts.last().left(1));
    if (parts.size() == 1 && !parts.first().isEmpty())
        return Ortak::buyukHarf(parts.first().left(1));
    // Reached for an empty or blank name: splitting the empty text still gives one part, and that
    // part is empty.
    return u"K"_s;
}

// ---- layout ---------------------------------------------------------------------------------

QWidget *ProfilSayfasi::buildHeader()
{
    auto *band = new GradientBand;
    band->setObjectName(u"profilBaslik"_s);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(16);

    auto *avatar = new QLabel(initialsText());
    avatar->setObjectName(u"basHarfler"_s);
    avatar->setFixedSize(72, 72);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFont(appFont(26, QFont::Bold));
    // The radius is half of the fixed 72 pixels, which makes the square label a circle; the two
    // must change together.
    Theme::setPanel(avatar, { .fill = Theme::color(Theme::Role::onAccent, 0.2), .radius = 36,
                                .border = Theme::color(Theme::Role::onAccent), .borderWidth = 2,
                                .text = Theme::color(Theme::Role::onAccent) });
    row->addWidget(avatar);

    auto *col = new QVBoxLayout;
    col->setSpacing(4);
    auto *ad = new QLabel(tamAd());
    ad->setObjectName(u"tamAd"_s);
    ad->setFont(appFont(20, QFont::Bold));
    Theme::setTextRole(ad, Theme::Role::onAccent);
    col->addWidget(ad);
    auto *unvan = new QLabel(kullaniciUnvan());
    unvan->setFont(appFont(13));
    Theme::setTextRole(unvan, Theme::Role::onAccent, 0.75);
    col->addWidget(unvan);
    auto *chip = new QWidget;
    chip->setObjectName(u"veritabaniCip"_s);
    Theme::setPanel(chip, { .fill = Theme::color(Theme::Role::onAccent, 0.18), .radius = 10 });
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(8, 3, 10, 3);
    chipRow->setSpacing(4);
    auto *dbIcon = new QLabel;
    dbIcon->setPixmap(Theme::icon(u"storage"_s, Theme::Role::onAccent, 14).pixmap(14, 14));
    chipRow->addWidget(dbIcon);
    auto *db = new QLabel(veritabani());
    db->setFont(appFont(12));
    Theme::setTextRole(db, Theme::Role::onAccent);
    chipRow->addWidget(db);
    // The left alignment keeps the chip as wide as its content; without it the column would
    // stretch the chip's panel over its full width.
    col->addWidget(chip, 0, Qt::AlignLeft);
    row->addLayout(col, 1);
    return band;
}

// One line of a card: icon, caption over value, and an optional widget at the right end. The row
// takes ownership of trailing through its layout, so the caller must not use the same widget in a
// second row.
QWidget *ProfilSayfasi::buildInfoRow(const QString &caption, const QString &value, const QString &icon, bool highlight,
                                     QWidget *trailing)
{
    auto *w = new QWidget;
    w->setObjectName(u"bilgiSatiri"_s);
    // The caption and the value are also kept as dynamic properties, so a row can be told apart
    // without looking into its labels.
    w->setProperty("baslik", caption);
    w->setProperty("deger", value);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    auto *i = new QLabel;
    i->setPixmap(materialIcon(icon, gri, 20).pixmap(20, 20));
    row->addWidget(i, 0, Qt::AlignVCenter);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *cap = new QLabel(caption);
    cap->setFont(appFont(12));
    Theme::setTextRole(cap, Theme::Role::muted);
    col->addWidget(cap);
    auto *val = new QLabel(value);
    val->setObjectName(u"deger"_s);
    // Lets the user mark the value with the mouse and copy it.
    val->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (highlight) {
        val->setFont(appFont(14, QFont::Bold));
        Theme::setPanel(val, { .fill = Theme::color(Theme::Role::accent, 0.08), .radius = 6, .text = accent,
                                 .padding = u"2px 8px"_s });
    } else {
        val->setFont(appFont(14));
        Theme::setTextRole(val, Theme::Role::text);
    }
    // Aligned left so that the panel of a highlighted value ends with its text instead of filling
    // the row.
    col->addWidget(val, 0, Qt::AlignLeft);
    // The inner column belongs to no widget until this call; adding it to the row makes its labels
    // children of w.
    row->addLayout(col, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    return w;
}

// A titled card with the rows below a dividing line, in the order of the list. The card becomes
// the parent of the rows, so each must be a valid widget that is not placed elsewhere.
QWidget *ProfilSayfasi::buildSection(const QString &title, const QString &icon, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName(u"profilKart"_s);
    card->setProperty("baslik", title);
    Theme::setCard(card, 12, Theme::Role::surface, false);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 10);
    col->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *box = new QLabel;
    box->setFixedSize(32, 32);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(materialIcon(icon, accent, 18).pixmap(18, 18));
    Theme::setPanel(box, { .fill = Theme::color(Theme::Role::accent, 0.1), .radius = 8 });
    head->addWidget(box);
    auto *t = new QLabel(title);
    t->setFont(appFont(15, QFont::Bold));
    Theme::setTextRole(t, Theme::Role::text);
    head->addWidget(t, 1);
    col->addLayout(head);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    Theme::setLineRole(line, Theme::Role::divider);
    col->addWidget(line);
    for (QWidget *r : rows)
        col->addWidget(r);
    return card;
}

QWidget *ProfilSayfasi::buildProfilTab()
{
    // sekmeKaydirma sets this pointer, and the cards go into that column. This method also creates
    // the button and the ring that setGuncellemeMesgul switches, so it has to run before any
    // update can start.
    QVBoxLayout *col = nullptr;
    QScrollArea *scroll = sekmeKaydirma(&col);

    col->addWidget(buildSection(u"Kullanıcı Bilgileri"_s, u"person"_s,
                                {buildInfoRow(u"Ad Soyad"_s, tamAd(), u"badge"_s),
                                 buildInfoRow(u"Kullanıcı Adı"_s, kullaniciMail(), u"alternate_email"_s),
                                 buildInfoRow(u"Unvan"_s, kullaniciUnvan(), u"work"_s),
                                 buildInfoRow(u"Telefon"_s, gsm(), u"phone"_s)}));

    // The database row ends with the update button, or its ring while an update runs.
    auto *trailing = new QWidget;
    auto *tl = new QHBoxLayout(trailing);
    tl->setContentsMargins(0, 0, 0, 0);
    m_guncelleButonu = new QPushButton(materialIcon(u"sync"_s, accent, 18), u"Veritabanı Güncelle"_s);
    m_guncelleButonu->setObjectName(u"veritabaniGuncelle"_s);
    m_guncelleButonu->setProperty("flat", true);
    m_guncelleButonu->setCursor(Qt::PointingHandCursor);
    // The Task returned is dropped on purpose: a QCoro::Task starts at once and runs on without
    // its handle. The flag is raised before the first wait, so a further click during an update
    // starts nothing.
    connect(m_guncelleButonu, &QPushButton::clicked, this, [this] {
        if (!m_guncellemeMesgul)
            veritabaniGuncelle();
    });
    m_guncelleHalka = new ProgressRing(accent, 16);
    // The ring starts hidden and shares its place with the button; setGuncellemeMesgul shows one
    // of the two at a time.
    m_guncelleHalka->hide();
    tl->addWidget(m_guncelleButonu);
    tl->addWidget(m_guncelleHalka);

    col->addWidget(buildSection(u"Şirket Bilgileri"_s, u"business"_s,
                                {buildInfoRow(u"Şirket Adı"_s, cariUnvan(), u"business"_s),
                                 buildInfoRow(u"Şirket Kodu"_s, cariKod(), u"pin"_s),
                                 buildInfoRow(u"Telefon"_s, cariTelefon(), u"phone"_s),
                                 buildInfoRow(u"E-posta"_s, cariEposta(), u"email"_s),
                                 buildInfoRow(u"Veritabanı"_s, veritabani(), u"storage"_s, true, trailing)}));
    // The stretch takes the spare height, so the cards stay at the top at their natural size.
    col->addStretch(1);
    return scroll;
}

QLabel *ProfilSayfasi::sifreLabel(const QString &text)
{
    auto *l = new QLabel(text);
    QFont f = appFont(12, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    l->setFont(f);
    Theme::setTextRole(l, Theme::Role::grey);
    return l;
}

// A password field with an eye that shows or hides its text. The caller owns the flag behind
// hidden, and it must live as long as the field can be clicked, because the eye's handler keeps
// the pointer; here the flags are members of the page.
QLineEdit *ProfilSayfasi::sifreInput(const QString &hint, bool *hidden)
{
    auto *e = new QLineEdit;
    e->setPlaceholderText(hint);
    e->setEchoMode(*hidden ? QLineEdit::Password : QLineEdit::Normal);
    e->setMinimumHeight(44);
    Theme::setRoundedField(e);
    e->addAction(materialIcon(u"lock"_s, gri, 20), QLineEdit::LeadingPosition);
    QAction *eye = e->addAction(materialIcon(*hidden ? u"visibility_off"_s : u"visibility"_s, gri, 20),
                                QLineEdit::TrailingPosition);
    eye->setObjectName(u"goz"_s);
    // The icon shows the present state, not what a click will do. From hidden = true, a click sets
    // it to false, switches the echo mode to Normal and the icon to "visibility". With the field
    // as context, the connection ends when the field is destroyed.
    connect(eye, &QAction::triggered, e, [e, eye, hidden] {
        *hidden = !*hidden;
        e->setEchoMode(*hidden ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(materialIcon(*hidden ? u"visibility_off"_s : u"visibility"_s, gri, 20));
    });
    return e;
}

QWidget *ProfilSayfasi::buildSifreTab()
{
    QVBoxLayout *col = nullptr;
    QScrollArea *scroll = sekmeKaydirma(&col);

    auto *notice = new QFrame;
    notice->setObjectName(u"bilgiNotu"_s);
    Theme::setPanel(notice, { .fill = Theme::color(Theme::Role::accent, 0.08), .radius = 10 });
    auto *nrow = new QHBoxLayout(notice);
    nrow->setContentsMargins(14, 12, 14, 12);
    auto *ni = new QLabel;
    ni->setPixmap(materialIcon(u"info_outline"_s, accent, 20).pixmap(20, 20));
    nrow->addWidget(ni, 0, Qt::AlignTop);
    auto *nt = new QLabel(u"Güvenliğiniz için şifrenizi düzenli olarak değiştirmenizi öneririz."_s);
    nt->setWordWrap(true);
    nt->setFont(appFont(13));
    Theme::setTextRole(nt, Theme::Role::accentDeep);
    nrow->addWidget(nt, 1);
    col->addWidget(notice);

    auto *card = new QFrame;
    card->setObjectName(u"sifreKart"_s);
    Theme::setCard(card, 12, Theme::Role::surface, false);
    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(20, 18, 20, 20);
    c->setSpacing(8);
    auto *userRow = new QHBoxLayout;
    userRow->setSpacing(6);
    auto *ui = new QLabel;
    ui->setPixmap(materialIcon(u"person"_s, gri, 18).pixmap(18, 18));
    userRow->addWidget(ui);
    // The text is rich text because of the bold tags, so the name is escaped; otherwise a "<" in
    // it would be read as markup.
    auto *ul = new QLabel(u"Kullanıcı: <b>%1</b>"_s.arg(kullaniciMail().toHtmlEscaped()));
    ul->setObjectName(u"sifreKullanici"_s);
    ul->setFont(appFont(13));
    Theme::setTextRole(ul, Theme::Role::muted);
    userRow->addWidget(ul, 1);
    c->addLayout(userRow);
    c->addSpacing(8);

    // Adds a caption and its field to the card and returns the field for the page to keep. Each
    // call gets its own flag, so the three eyes work independently of each other.
    auto sifreAlani = [this, c](const QString &label, const QString &hint, bool *hidden, const QString &name) {
        c->addWidget(sifreLabel(label));
        QLineEdit *e = sifreInput(hint, hidden);
        e->setObjectName(name);
        c->addWidget(e);
        return e;
    };
    m_mevcutSifre = sifreAlani(u"Mevcut Şifre"_s, u"Mevcut şifrenizi girin"_s, &m_mevcutGizli, u"mevcutSifre"_s);
    c->addSpacing(6);
    m_yeniSifre = sifreAlani(u"Yeni Şifre"_s, u"Yeni şifrenizi girin"_s, &m_yeniGizli, u"yeniSifre"_s);
    c->addSpacing(6);
    m_tekrarSifre = sifreAlani(u"Yeni Şifre Tekrar"_s, u"Yeni şifrenizi tekrar girin"_s, &m_tekrarGizli, u"tekrarSifre"_s);
    c->addSpacing(12);

    auto *button = new BusyButton(u"Şifremi Güncelle"_s, Theme::color(Theme::Role::onAccent), 22);
    button->setObjectName(u"sifremiGuncelle"_s);
    button->setIcon(Theme::icon(u"lock_reset"_s, Theme::Role::onAccent, 20));
    button->setFixedHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(appFont(15, QFont::DemiBold));
    Theme::setSolidButton(button, 10);
    // Clicks are ignored while a change is running. sifreDegistir raises this flag only after its
    // input checks, so refused input never leaves the button busy.
    connect(button, &QPushButton::clicked, this, [this] {
        if (!m_sifreMesgul)
            sifreDegistir();
    });
    m_sifreButonu = button;
    c->addWidget(button);
    col->addWidget(card);
    col->addStretch(1);
    return scroll;
}

// The cast is unchecked: m_sifreButonu must be the BusyButton made in buildSifreTab, so a change
// of the button's type there has to be followed here.
void ProfilSayfasi::setSifreMesgul(bool on)
{
    m_sifreMesgul = on;
    static_cast<BusyButton *>(m_sifreButonu)->setBusy(on);
}

// Keeps the flag that the click handler tests in step with what is visible: button when idle, ring
// when busy.
void ProfilSayfasi::setGuncellemeMesgul(bool on)
{
    m_guncellemeMesgul = on;
    m_guncelleButonu->setVisible(!on);
    m_guncelleHalka->setVisible(on);
}

// ---- actions --------------------------------------------------------------------------------

QCoro::Task<void> ProfilSayfasi::sifreDegistir()
{
    // Taken before the first wait, while the page surely exists; it becomes null by itself when
    // the page is destroyed.
    QPointer<ProfilSayfasi> self(this);
    // The three texts are copied before any wait, so later edits in the fields do not affect this
    // run. Spaces at both ends are dropped, so a field with only spaces counts as empty.
    const QString mevcut = m_mevcutSifre->text().trimmed();
    const QString yeni = m_yeniSifre->text().trimmed();
    const QString tekrar = m_tekrarSifre->text().trimmed();
    if (mevcut.isEmpty() || yeni.isEmpty() || tekrar.isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Tüm alanları doldurunuz."_s);
        co_return;
    }
    if (yeni != tekrar) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Yeni şifre ve tekrarı eşleşmiyor."_s);
        co_return;
    }
    // The length is that of the trimmed text: " abc " has 3 characters and is refused, "abcd" has
    // 4 and passes.
    if (yeni.size() < 4) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Yeni şifre en az 4 karakter olmalıdır."_s);
        co_return;
    }

    setSifreMesgul(true);
    // The body must be a named local and not a temporary in the call: it lives in the coroutine's
    // frame and so lasts through the wait for the answer.
    const Json govde = sifreGovdesi(kullaniciMail(), mevcut, yeni);
    // C++ does not allow co_await inside a catch block, so the handler only stores the message,
    // and the alert follows after the block.
    std::optional<QString> hata;
    try {
        const Json cevap = co_await PimHttp::instance().httpRequest(u"/Tanimlar/KullaniciSifreDegistir"_s, sessizPost(govde));
        if (!cevap.is_null() && tamDogru(json::member(cevap, "resultObject"))) {
            // Only the fields need the page. The snack bar is shown even when the page is gone, so
            // the user still learns that the password was changed.
            if (self) {
                m_mevcutSifre->clear();
                m_yeniSifre->clear();
                m_tekrarSifre->clear();
            }
            NuvDialogs::showSnackBar(u"Başarılı"_s, u"Şifreniz başarıyla güncellendi."_s);
        } else {
            co_await NuvDialogs::showAlert(u"Hata"_s, mesajVeya(cevap, u"Şifre değiştirilemedi."_s));
        }
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (hata)
        co_await NuvDialogs::showAlert(u"Hata"_s, *hata);
    // This comes after the alerts have been awaited, so the button stays busy until the user has
    // closed the message. On success the fields are already empty by now; on failure they keep
    // their text for another try.
    if (self)
        setSifreMesgul(false);
}

QCoro::Task<void> ProfilSayfasi::veritabaniGuncelle()
{
    // The same pattern as in sifreDegistir: the guard first, then the busy state before the
    // request, and any error shown after the try block.
    QPointer<ProfilSayfasi> self(this);
    setGuncellemeMesgul(true);
    std::optional<QString> hata;
    try {
        const Json cevap = co_await PimHttp::instance().httpRequest(u"/Kullanici/VeritabaniGuncelle"_s, sessizPostGovdesiz());
        const Json *sonuc = json::member(cevap, "resultObject");
        // A missing or null resultObject is let through and ends as a failure below, with the
        // server's message if there is one. Any other type that is not an object is thrown here
        // and caught below, so that member is not called on it.
        if (sonuc && !sonuc->is_null() && !sonuc->is_object())
            throw std::runtime_error("Beklenmeyen cevap: resultObject bir nesne değil.");
        // basarili decides between success and failure; guncellendi only chooses the success text.
        // True and false together mean that there was nothing to update, and the user is told the
        // database is already current.
        const bool basarili = tamDogru(sonuc ? json::member(*sonuc, "basarili") : nullptr);
        const bool guncellendi = tamDogru(sonuc ? json::member(*sonuc, "guncellendi") : nullptr);
        if (basarili)
            NuvDialogs::showSnackBar(u"Başarılı"_s, guncellendi ? u"Veritabanınız başarıyla güncellendi."_s
                                                               : u"Veritabanınız zaten güncel."_s);
        else
            co_await NuvDialogs::showAlert(u"Hata"_s, mesajVeya(cevap, u"Veritabanı güncellenirken bir hata oluştu."_s));
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (hata)
        co_await NuvDialogs::showAlert(u"Hata"_s, *hata);
    // The page may have gone during the request or the alert, so the button is brought back only
    // if it still exists.
    if (self)
        setGuncellemeMesgul(false);
}
