/*
 * Turns a declared RecordForm into an editing page on PageScaffold and carries one record from
 * load to save. The constructor builds fields from the layout tree and shows empty values; the
 * first show starts load() for a stored record or a settings form, and only a loaded record opens
 * saving for these. Values live in the fields, in m_carried for what no field can show, and in
 * m_record as loaded; value() chooses among them and body() gathers them. save() checks the form,
 * submit() sends it and saved() ends it. m_filling keeps filling from being reported as a change.
 */
#include "library/components/page/record.editor.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/busy.scope.h"
#include "library/components/page/yuzen.buton.h"
#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/openers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *plainSectionTitle(const QString &title)
{
    auto *l = new QLabel(title);
    l->setObjectName(u"bolumBasligi"_s);
    Theme::setType(l, Theme::Type::section);
    Theme::setTextRole(l, Theme::Role::muted);
    l->setContentsMargins(0, 8, 0, 0);
    return l;
}

QLabel *cardHeading(const QString &title)
{
    auto *l = new QLabel(Ortak::buyukHarf(title));
    l->setObjectName(u"kartBasligi"_s);
    QFont f = Theme::font(Theme::Type::label);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    l->setFont(f);
    Theme::setTextRole(l, Theme::Role::accent);
    return l;
}

QScrollArea *tabColumn(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // qt_scrollarea_viewport is the name Qt gives the viewport; rules with selectors keep the
    // clear background from spreading to the fields inside.
    scroll->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"
                          "QWidget#qt_scrollarea_viewport{background:transparent;}"_s);
    scroll->setWidget(content);
    // Clear, so the page's background shows under the fields. setWidget fills it; a filled widget that
    // paints no background counts as opaque and keeps whatever was on the screen there before.
    content->setAutoFillBackground(false);
    DragScrolling::enable(scroll, DragScrolling::Mode::form);
    return scroll;
}

// Runs before any member of RecordEditor exists, hence the arguments; the form is moved into
// m_form only after the base has been built from it. An id below 1 means a new record and picks
// the create title.
ScaffoldSpec scaffoldOf(const RecordForm &form, qint64 id)
{
    ScaffoldSpec s;
    s.bar = { form.bar, id < 1 ? form.titles.create : form.titles.edit, form.leading };
    // Tabs scroll one by one, so the page around them must not scroll as well.
    s.scroll = form.layout.kind() != FormNode::Kind::tabs;
    s.margins = form.margins;
    // A stored record's load may fail: the failure view stands in the form then.
    s.loadingView = form.firstRowOfList || id > 0;
    return s;
}

} // namespace

RecordEditor::RecordEditor(qint64 id, RecordForm form, QWidget *parent)
    : PageScaffold(scaffoldOf(form, id), parent)
    , m_id(id)
    , m_form(std::move(form))
{
    for (const FieldSpec &s : m_form.fields)
        m_specs.insert(s.key, s);

    if (m_form.layout.kind() == FormNode::Kind::tabs)
        buildTabs(m_form.layout);
    else
        build(m_form.layout, column());
    if (m_form.layout.kind() != FormNode::Kind::tabs)
        column()->addStretch(1);

    // Every field starts with its empty value; specs the layout did not place are carried from the load.
    m_filling = true;
    for (const FieldSpec &s : m_form.fields)
        showValue(s.key, std::nullopt);
    m_filling = false;

    if (!m_form.paths.remove.isEmpty() && m_id > 0)
        m_delete = addBarAction(u"silButonu"_s, u"delete"_s, u"Sil"_s, Theme::Role::danger, [this] { remove(); });
    m_save = floatingButton(u"kaydetButonu"_s, u"save"_s, u"Kaydet"_s, [this] { save(); });
    // The settings kind waits behind a spinner; a stored record's form shows while it loads.
    setLoading(m_form.firstRowOfList);
    refreshSaveState();
}

RecordEditor::~RecordEditor() = default;

QString RecordEditor::editorTitle() const
{
    return m_id < 1 ? m_form.titles.create : m_form.titles.edit;
}

// A settings form needs its load whatever the id is; otherwise an id below 1 is a new record with
// nothing to wait for.
bool RecordEditor::recordReady() const
{
    if (m_form.firstRowOfList)
        return m_loaded;
    return m_id < 1 || m_loaded;
}

// save() holds its BusyScope on the same button, which is what makes this true while it runs.
bool RecordEditor::saving() const
{
    return BusyScope::running(m_save);
}

const FieldSpec *RecordEditor::spec(const QString &key) const
{
    auto it = m_specs.constFind(key);
    return it == m_specs.cend() ? nullptr : &it.value();
}

// ---- building -----------------------------------------------------------------------------------

QWidget *RecordEditor::sectionTitle(const QString &title) const
{
    if (!m_form.barredSections)
        return plainSectionTitle(title);
    auto *w = new QWidget;
    w->setObjectName(u"bolumBasligi"_s);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 14, 0, 2);
    row->setSpacing(8);
    auto *bar = new QFrame;
    bar->setObjectName(u"bolumCizgisi"_s);
    bar->setFixedSize(4, 16);
    Theme::setTint(bar, Theme::Role::accent, 1.0, 0);
    row->addWidget(bar);
    auto *label = new QLabel(Ortak::buyukHarf(title));
    label->setObjectName(u"bolumMetni"_s);
    Theme::setType(label, Theme::Type::label);
    QFont f = label->font();
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    label->setFont(f);
    Theme::setTextRole(label, Theme::Role::blueGrey);
    row->addWidget(label, 1);
    return w;
}

void RecordEditor::buildField(const FieldSpec &spec, QBoxLayout *into, int stretch)
{
    NuvFormField *f = makeField(spec);
    m_fields.insert(spec.key, f);
    // Copied for the handlers, which outlive spec: build() may pass a FieldSpec made for this one
    // call.
    const QString key = spec.key;
    if (f->fieldType() == NuvFormField::FieldType::text) {
        f->setOnChanged([this, key](const QString &) {
            if (!m_filling)
                Q_EMIT fieldChanged(key);
        });
    } else if (f->fieldType() == NuvFormField::FieldType::select) {
        // The carried value is dropped with any choice made by hand. Otherwise picking an empty
        // choice would bring back the old value, since value() falls back to m_carried when
        // nothing valid is selected.
        f->setOnSelectChanged([this, f, key](const QVariant &v) {
            f->setSelectValue(v);
            m_carried.remove(key);
            Q_EMIT fieldChanged(key);
        });
    } else {
        // Goes through setFlag so that the tile's tint follows the switch and the change is
        // reported.
        f->setOnToggleChanged([this, key](bool on) { setFlag(key, on); });
    }
    // showValue tints the field's parent widget, so the tile must hold this field alone.
    if (spec.kind == FieldKind::flag && spec.options.tinted) {
        // The tile's frame carries the accent tint while the flag is on.
        auto *tile = new QFrame;
        tile->setObjectName(u"anahtarKarti"_s);
        into->addWidget(tile, stretch);
        auto *l = new QVBoxLayout(tile);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(f);
        return;
    }
    if (spec.kind != FieldKind::code || spec.options.codeType < 0) {
        into->addWidget(f, stretch);
        return;
    }
    // A code is typed or picked from its list.
    auto *w = new QWidget;
    w->setObjectName(u"kodAlani"_s);
    into->addWidget(w, stretch);
    auto *r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(f, 1);
    auto *pick = new QToolButton;
    pick->setObjectName(key + u"Sec"_s);
    pick->setAutoRaise(true);
    pick->setIcon(Theme::icon(u"search"_s, Theme::Role::accent, 22));
    pick->setIconSize(QSize(22, 22));
    pick->setToolTip(u"Listeden sec"_s);
    const int tip = spec.options.codeType;
    const int kind = spec.options.codeRecordKind;
    connect(pick, &QToolButton::clicked, this, [this, key, tip, kind] { pickCode(key, tip, kind); });
    r->addWidget(pick, 0, Qt::AlignVCenter);
}

// Each container is put in its place before its children are made, so nothing built is moved again:
// under the application's style sheet a widget moved to a new parent restyles its whole subtree, and
// building bottom-up restyled every field once per level above it.
void RecordEditor::build(const FormNode &node, QBoxLayout *into, int stretch)
{
    using K = FormNode::Kind;
    switch (node.kind()) {
    case K::field: {
        const FieldSpec *s = spec(node.text());
        buildField(s ? *s : FieldSpec { node.text(), node.text() }, into, stretch);
        return;
    }
    case K::heading:
        into->addWidget(cardHeading(node.text()), stretch);
        return;
    case K::slot: {
        auto *holder = new QWidget;
        holder->setObjectName(node.text());
        into->addWidget(holder, stretch);
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(Theme::spacing);
        for (const FormNode &n : node.items())
            build(n, l);
        m_slots.insert(node.text(), holder);
        return;
    }
    case K::row: {
        auto *w = new QWidget;
        into->addWidget(w, stretch);
        auto *r = new QHBoxLayout(w);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(Theme::spacing);
        // Equal stretches: three fields in a row get a third of its width each, less the spacing,
        // as far as their minimum sizes allow.
        for (const FormNode &n : node.items())
            build(n, r, 1);
        return;
    }
    case K::card: {
        auto *k = new QFrame;
        k->setObjectName(u"kart"_s);
        k->setProperty("baslik", node.text());
        k->setStyleSheet(u"QFrame#kart{background:white;border-radius:12px;border:1px solid #E3E6EA;}"_s);
        into->addWidget(k, stretch);
        auto *c = new QVBoxLayout(k);
        c->setContentsMargins(16, 14, 16, 16);
        c->setSpacing(Theme::spacing);
        c->addWidget(cardHeading(node.text()));
        for (const FormNode &n : node.items())
            build(n, c);
        return;
    }
    // Only a tabs node at the root gets a tab bar; deeper in the tree, tab and tabs nodes become
    // plain columns like the others.
    case K::column:
    case K::section:
    case K::tab:
    case K::tabs: {
        auto *w = new QWidget;
        into->addWidget(w, stretch);
        auto *c = new QVBoxLayout(w);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(Theme::spacing);
        if (node.kind() == K::section)
            c->addWidget(sectionTitle(node.text()));
        for (const FormNode &n : node.items())
            build(n, c);
        return;
    }
    }
}

void RecordEditor::buildTabs(const FormNode &tabs)
{
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(u"sekmeler"_s);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(false);
    // On the accent bar the tabs are white; on a white bar they take the accent when chosen.
    const bool accent = m_form.bar == ScaffoldBar::Style::accent;
    const QString ink = accent ? u"rgba(255,255,255,0.72)"_s : Theme::color(Theme::Role::muted).name();
    const QString chosen = accent ? u"white"_s : Theme::color(Theme::Role::accent).name();
    m_tabBar->setStyleSheet(u"QTabBar{background:transparent;}"
                            "QTabBar::tab{background:transparent;color:%1;padding:10px 16px;"
                            "border:none;border-bottom:3px solid transparent;font-weight:600;}"
                            "QTabBar::tab:selected{color:%2;border-bottom:3px solid %2;}"_s.arg(ink, chosen));
    // Each page is put in its place before its fields are built: a widget moved under a parent with a
    // style sheet of its own restyles its whole subtree, which made a tabbed editor slow to build.
    m_tabPages = new QStackedWidget;
    column()->addWidget(m_tabPages, 1);
    for (const FormNode &tab : tabs.items()) {
        QString title = tab.text();
        m_tabBar->addTab(title.replace(u'&', u"&&"_s)); // a plain ampersand, no mnemonic
        auto *content = new QWidget;
        auto *c = new QVBoxLayout(content);
        c->setContentsMargins(16, 16, 16, 16);
        c->setSpacing(14);
        m_tabPages->addWidget(tabColumn(content));
        for (const FormNode &n : tab.items())
            build(n, c);
        c->addStretch(1);
    }
    auto *tabRow = new QWidget;
    auto *tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(0, 0, 0, 0);
    tr->addWidget(m_tabBar, 0, Qt::AlignLeft);
    tr->addStretch(1);
    addBarRow(tabRow);
    // Tabs and pages are added in the same order, so the index alone links them. Adding the first
    // tab already made it current, and the stack shows its first page by itself, so nothing is
    // lost by connecting last.
    connect(m_tabBar, &QTabBar::currentChanged, m_tabPages, &QStackedWidget::setCurrentIndex);
}

// ---- values -------------------------------------------------------------------------------------

namespace {

// A value as its field shows it: a real kind's number in the Turkish form the field reads back.
QString inputTextOf(const FieldSpec &spec, const Json &value)
{
    if (model::isReal(spec.kind))
        if (const std::optional<double> n = json::numberOf(value))
            return Ortak::formatInput(*n);
    return model::inputText(&value);
}

} // namespace

// The field is asked first, then the carried value, which is put in the same form a field would
// show; a key known to neither gives an empty text.
QString RecordEditor::text(const QString &key) const
{
    if (NuvFormField *f = m_fields.value(key))
        return f->text();
    auto it = m_carried.constFind(key);
    if (it == m_carried.cend())
        return QString();
    const FieldSpec *s = spec(key);
    return s ? inputTextOf(*s, it.value()) : model::inputText(&it.value());
}

void RecordEditor::setText(const QString &key, const QString &text)
{
    if (NuvFormField *f = m_fields.value(key)) {
        // Toggles and selects do not take text; the call then has no effect and reports nothing.
        if (f->fieldType() != NuvFormField::FieldType::text)
            return;
        f->setText(text);
        if (f->lineEdit())
            f->lineEdit()->setCursorPosition(int(text.size()));
    } else if (const FieldSpec *s = spec(key)) {
        // Without a field the text is turned into a value of the spec's kind at once; text that
        // cannot be read becomes null.
        const std::optional<Json> v = model::valueOfText(s->kind, text, emptyValueOf(*s, m_form.emptyTextIsNull));
        m_carried.insert(key, v.value_or(Json(nullptr)));
    } else {
        return;
    }
    if (!m_filling)
        Q_EMIT fieldChanged(key);
}

void RecordEditor::showNumber(const QString &key, const Json *value)
{
    if (const std::optional<double> n = model::readReal(value))
        setText(key, Ortak::formatInput(*n));
}

Json RecordEditor::value(const QString &key) const
{
    const FieldSpec *s = spec(key);
    // A key without a spec is answered from the loaded record, so body() can send back members
    // that the form does not declare.
    if (!s) {
        const Json *v = json::member(m_record, key.toStdString());
        return v ? *v : Json(nullptr);
    }
    NuvFormField *f = m_fields.value(key);
    if (!f)
        return m_carried.value(key);
    const Json empty = emptyValueOf(*s, m_form.emptyTextIsNull);
    switch (f->fieldType()) {
    case NuvFormField::FieldType::toggle:
        return s->options.flagAsNumber ? Json(f->toggleValue() ? 1 : 0) : Json(f->toggleValue());
    case NuvFormField::FieldType::select: {
        const QVariant v = f->selectValue();
        // With choices 1 and 2 and a stored 7 the select shows nothing, but 7 is in m_carried and
        // is what gets saved; without a carried value the empty value is used.
        return v.isValid() ? Json(v.toLongLong()) : m_carried.value(key, empty);
    }
    case NuvFormField::FieldType::text:
        break;
    }
    // Unreadable text gives null. save() stops on unreadable numbers before it builds the body, so
    // they are not sent as null.
    return model::valueOfText(s->kind, f->text(), empty).value_or(Json(nullptr));
}

// nullopt stands for no value: a text field is cleared, and the other cases take the empty value
// of the spec.
void RecordEditor::showValue(const QString &key, const std::optional<Json> &value)
{
    const FieldSpec *s = spec(key);
    NuvFormField *f = m_fields.value(key);
    if (!s)
        return;
    const Json v = value.value_or(emptyValueOf(*s, m_form.emptyTextIsNull));
    if (!f) {
        m_carried.insert(key, v);
        return;
    }
    switch (f->fieldType()) {
    case NuvFormField::FieldType::toggle: {
        // On is either true or the number 1, so both forms of a stored flag are read; anything
        // else is off.
        const bool on = (v.is_bool() && v.get_bool()) || json::intOf(v).value_or(0) == 1;
        f->setToggleValue(on);
        if (s->options.tinted && f->parentWidget()) {
            if (on)
                Theme::setTint(f->parentWidget(), Theme::Role::accent, 0.10, 0);
            else
                f->parentWidget()->setStyleSheet(QString());
        }
        break;
    }
    case NuvFormField::FieldType::select: {
        const std::optional<qint64> n = json::intOf(v);
        bool offered = false;
        for (const auto &c : s->options.choices)
            offered = offered || (n && c.first == *n);
        f->setSelectValue(offered ? QVariant(*n) : QVariant());
        // A stored value the choices do not offer is kept, not lost to the empty value.
        if (!offered && n)
            m_carried.insert(key, v);
        else
            m_carried.remove(key);
        break;
    }
    case NuvFormField::FieldType::text:
        // Tests value, not v, so that a missing value leaves the field blank even when the spec's
        // empty value is a number.
        f->setText(value ? inputTextOf(*s, *value) : QString());
        break;
    }
}

void RecordEditor::setValue(const QString &key, const Json &value)
{
    showValue(key, value.is_null() ? std::nullopt : std::optional<Json>(value));
    if (!m_filling)
        Q_EMIT fieldChanged(key);
}

bool RecordEditor::flag(const QString &key) const
{
    const Json v = value(key);
    return (v.is_bool() && v.get_bool()) || json::intOf(v).value_or(0) == 1;
}

void RecordEditor::setFlag(const QString &key, bool on)
{
    const FieldSpec *s = spec(key);
    // The form must match the spec: a flag kept as a number is written as 1 or 0, not as true or
    // false.
    setValue(key, s && s->options.flagAsNumber ? Json(on ? 1 : 0) : Json(on));
}

Json RecordEditor::body() const
{
    JsonObject b;
    // Members follow bodyOrder. The id comes from bodyId(), not from a field, and extendBody runs
    // last, so it can add to or replace what is here.
    for (const QString &key : m_form.bodyOrder) {
        const std::string k = key.toStdString();
        if (key == u"id"_s)
            b[k] = bodyId();
        else
            b[k] = value(key);
    }
    extendBody(b);
    return b;
}

// ---- flows --------------------------------------------------------------------------------------

void RecordEditor::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // The route may not hold the page yet while it is constructed, so its title is set on showing;
    // an editor nested in another page leaves the route alone.
    Route *route = Navigator::routeOf(this);
    if (route && route->content() == this)
        route->setTitle(title());
    if (m_started)
        return;
    // Set before loading: a page shown again, for instance after returning to it, must not load
    // over what was typed.
    m_started = true;
    if (m_id > 0 || m_form.firstRowOfList)
        load();
}

void RecordEditor::refreshSaveState()
{
    if (m_save)
        m_save->setEnabled(recordReady() && !saving());
}

QCoro::Task<void> RecordEditor::load()
{
    // A second call while a load runs ends here. After each await busy is tested before any member
    // is used.
    BusyScope busy(this, "load");
    if (!busy.started())
        co_return;
    std::optional<Json> record;
    if (m_form.firstRowOfList) {
        const std::optional<JsonArray> rows = co_await Api::rows(m_form.paths.get, nullptr, { .showLoading = false });
        if (!busy)
            co_return;
        // Copied into the default memory resource, so that the record does not hold on to the
        // answer's. No usable row leaves record empty: the spinner goes, but saving stays closed.
        if (rows && !rows->empty() && rows->front().is_object())
            record = Json(rows->front(), boost::json::storage_ptr());
        setLoading(false);
    } else {
        const Json answer = co_await Api::call(m_form.paths.get, Api::idBody(m_id));
        if (!busy)
            co_return;
        // Only a record counts: with nothing to show, a save would go over the stored one.
        const Json *ro = answer.is_null() ? nullptr : json::member(answer, "resultObject");
        if (ro && ro->is_object())
            record = Json(*ro, boost::json::storage_ptr());
        if (!record) {
            // No answer, or no record (deleted meanwhile): saving stays closed, and the page says so.
            showLoadFailure(u"Kayıt yüklenemedi."_s, [this] { load(); });
            refreshSaveState();
            co_return;
        }
        setLoading(false); // the form again after a failure
    }
    if (!record) {
        refreshSaveState();
        co_return;
    }
    // Set before the fields are filled, because value() reads m_record for keys without a spec and
    // recordLoaded may ask for them.
    m_record = *record;
    m_loadedId = Api::integer(m_record, "id").value_or(0);
    m_filling = true;
    for (const FieldSpec &s : m_form.fields)
        showValue(s.key, loadedValueOf(s, json::member(m_record, s.key.toStdString())));
    // Still within m_filling, so setText and setValue called from here report no changes.
    recordLoaded(m_record);
    m_filling = false;
    m_loaded = true;
    ++m_loads;
    refreshSaveState();
    Q_EMIT recordShown();
}

// An empty text means no objection, so by default only the checks in save() apply.
QString RecordEditor::validate() const
{
    return {};
}

void RecordEditor::recordLoaded(const Json &) { }

void RecordEditor::extendBody(JsonObject &) const { }

QCoro::Task<void> RecordEditor::save()
{
    if (!recordReady() || saving())
        co_return;
    // The declared checks first (in the fields' order), then the page's own, then the numbers.
    QString warning;
    // Each check runs only while warning is empty, so the first one that fails is the one shown. A
    // text of spaces alone counts as missing, and only text fields are tested.
    for (const FieldSpec &s : m_form.fields) {
        NuvFormField *f = m_fields.value(s.key);
        if (warning.isEmpty() && f && f->fieldType() == NuvFormField::FieldType::text
            && !s.options.requiredMessage.isEmpty() && f->text().trimmed().isEmpty())
            warning = s.options.requiredMessage;
    }
    if (warning.isEmpty())
        warning = validate();
    for (const FieldSpec &s : m_form.fields) {
        NuvFormField *f = m_fields.value(s.key);
        if (warning.isEmpty() && f && f->fieldType() == NuvFormField::FieldType::text && model::isNumeric(s.kind)
            && !model::valueOfText(s.kind, f->text()))
            warning = s.label + u": sayı okunamadı."_s;
    }
    // Held from here through the alert and the request, so that a second click starts neither
    // another alert nor another save.
    BusyScope busy(this, m_save);
    if (!busy.started())
        co_return;
    if (!warning.isEmpty()) {
        if (m_form.alertChecks)
            co_await NuvDialogs::showAlert(u"Uyarı"_s, warning);
        else
            NuvDialogs::showSnackBar(u"Uyarı"_s, warning, NuvDialogs::orange, m_form.checkSnackMs);
        co_return;
    }
    // A value that has no JSON text stops the save, with the reason.
    Json b;
    bool unwritable = false;
    // co_await is not allowed inside a catch handler, so the failure is noted there and the alert
    // shown after it.
    try {
        b = body();
    } catch (const json::WriteError &) {
        unwritable = true;
    }
    if (unwritable) {
        co_await NuvDialogs::showAlert(u"Hata"_s, m_form.unwritableText.isEmpty() ? u"Kayıt yapılamadı."_s : m_form.unwritableText);
        co_return;
    }
    // Awaited, not just started, so that busy lasts until the answer is in.
    co_await submit(std::move(b));
}

// body is taken by value, so it lives in the coroutine while the request runs. The page may be
// destroyed in the meantime, hence the QPointer, tested before any member is used again.
QCoro::Task<void> RecordEditor::submit(Json body)
{
    QPointer<RecordEditor> self(this);
    const Api::Saved result = co_await Api::save(m_form.paths.save, body, m_form.failureText);
    if (!self || !result.ok)
        co_return; // refused or unanswered: the form stays with its input
    if (m_form.closeNeedsResult) {
        const Json *ro = json::member(result.answer, "resultObject");
        if (!ro || ro->is_null())
            co_return;
    }
    saved(result.answer);
}

// A settings form stays open after a save and only reports it; the editor of a single record
// closes.
void RecordEditor::saved(const Json &)
{
    if (m_form.firstRowOfList) {
        NuvDialogs::showSnackBar(u"Başarılı"_s, m_form.savedMessage, NuvDialogs::green);
        return;
    }
    closeEditor(true);
}

// The scope is held through the question and the request, so the button cannot start a second
// deletion.
QCoro::Task<void> RecordEditor::remove()
{
    BusyScope busy(this, m_delete);
    if (!busy.started())
        co_return;
    co_await deleteFlow();
}

// self is tested after an await before m_form or m_id is used again, since the page may be gone by
// then. No confirmation or no answer ends quietly; a refusal shows the message that came with it,
// or a fixed text when there is none.
QCoro::Task<void> RecordEditor::deleteFlow()
{
    QPointer<RecordEditor> self(this);
    const bool yes = co_await NuvDialogs::showAlert(u"Uyarı"_s, m_form.deleteQuestion, true);
    if (!self || !yes)
        co_return;
    const Api::Deleted deleted = co_await Api::remove(m_form.paths.remove, m_id);
    if (!self || !deleted.answered)
        co_return;
    if (deleted.ok) {
        closeEditor(true);
        co_return;
    }
    co_await NuvDialogs::showAlert(u"Uyarı"_s, deleted.message.isEmpty() ? u"Silinemedi."_s : deleted.message);
}

// The key is taken by value because the caller's copy may be gone before a row is picked. Picking
// nothing leaves the field as it was; a picked code goes in through setText, so it is reported
// like any other change.
QCoro::Task<void> RecordEditor::pickCode(QString key, int tip, int kayitTuru)
{
    QPointer<RecordEditor> self(this);
    const std::optional<Json> row = co_await Openers::kodSec(tip, kayitTuru);
    if (!self || !row)
        co_return;
    setText(key, Api::text(*row, "kod"));
}
