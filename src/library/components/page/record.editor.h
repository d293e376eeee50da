#pragma once

// RecordEditor: the editor of one service record, declared as a RecordForm: its titles, its paths,
// its field specs, a layout built from field keys, and the key order of its save body.
//
//   static RecordForm depoFormu()
//   {
//       return {.titles = {u"Depo Ekle"_s, u"Depo Düzenle"_s},
//               .paths = {Paths::depoGetirId, Paths::depoEkleGuncelle, Paths::depoSil},
//               .fields = {{u"depoAdi"_s, u"Depo Adı"_s, FieldKind::text, {.icon = u"warehouse"_s}}, ...},
//               .layout = Column{Section{u"Temel Bilgiler"_s, {"depoAdi", "depoYetkili"}}, ...},
//               .bodyOrder = {u"id"_s, u"depoAdi"_s, ..., u"gunTarihi"_s},
//               .deleteQuestion = u"Depoyu silmek istediğinize emin misiniz?"_s};
//   }
//   DepoEkleGuncelle::DepoEkleGuncelle(qint64 id) : RecordEditor(id, depoFormu()) { }
//
// What it does:
// - Load (first show, id above 0): POST paths.get {"id": id}; the answer's "resultObject" fills the
//   fields by key (loadedId from its "id"), keeps the members the form does not show, then
//   recordLoaded(record). Without a record (no answer, or a null "resultObject" of a record deleted
//   meanwhile) the failure view "Kayıt yüklenemedi." with "Tekrar Dene" (the load again) stands in the
//   form and saving stays closed: an editor opened for a stored record saves only after its load
//   answered with the record.
// - Save (the floating "Kaydet", one at a time): validate() and the number check first (a refusal is
//   the snack bar "Uyarı"), then the body in bodyOrder: "id" is the loaded id (for a new record the
//   id it was opened with, 0 or -1), a shown key its field's value under its kind, any other key
//   the loaded member (the spec's empty value for a new record); extendBody(body) last. The answer
//   follows the save rule (Api::save): a refusal leaves the form open with its input; an accepted
//   save closes the editor with true (or shows savedMessage).
// - Delete (the bar's "Sil" with paths.remove and an id above 0): deleteFlow(); by default the
//   question "Uyarı"/deleteQuestion, then {"id": id} to paths.remove: closes with true when
//   "isSuccess" is true, else the alert "Uyarı" with the answer's message or "Silinemedi.".
// - Closed by the user it returns nothing.

#include "library/components/page/field.spec.h"
#include "library/components/page/page.scaffold.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <initializer_list>

#include <qcoro/qcorotask.h>

class QBoxLayout;
class QTabBar;
class QStackedWidget;

// One node of a form's layout. Keys become their fields; the other nodes group them.
class FormNode {
public:
    enum class Kind { field, column, row, section, card, heading, tabs, tab, slot };
    FormNode(const char *key)
        : m_kind(Kind::field)
        , m_text(QString::fromUtf8(key))
    {
    }
    FormNode(Kind kind, QString text, std::initializer_list<FormNode> items)
        : m_kind(kind)
        , m_text(std::move(text))
        , m_items(items)
    {
    }
    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    const QList<FormNode> &items() const { return m_items; }

private:
    Kind m_kind;
    QString m_text;
    QList<FormNode> m_items;
};

// Nodes stacked top to bottom.
struct Column : FormNode {
    Column(std::initializer_list<FormNode> items)
        : FormNode(Kind::column, {}, items)
    {
    }
};
// Nodes side by side, sharing the width.
struct Row : FormNode {
    Row(std::initializer_list<FormNode> items)
        : FormNode(Kind::row, {}, items)
    {
    }
};
// A grey section title above its nodes (object name "bolumBasligi").
struct Section : FormNode {
    Section(QString title, std::initializer_list<FormNode> items)
        : FormNode(Kind::section, std::move(title), items)
    {
    }
    template <class... Items>
    Section(QString title, Items &&...items)
        : FormNode(Kind::section, std::move(title), { FormNode(std::forward<Items>(items))... })
    {
    }
};
// A white card with an accent title in capitals (object name "kart", property "baslik").
struct Card : FormNode {
    Card(QString title, std::initializer_list<FormNode> items)
        : FormNode(Kind::card, std::move(title), items)
    {
    }
    template <class... Items>
    Card(QString title, Items &&...items)
        : FormNode(Kind::card, std::move(title), { FormNode(std::forward<Items>(items))... })
    {
    }
};
// An accent title in capitals inside a card.
struct Heading : FormNode {
    explicit Heading(QString title)
        : FormNode(Kind::heading, std::move(title), {})
    {
    }
};
// Tabs under the title bar, each a scrolling column (only as the layout's root).
struct Tabs : FormNode {
    Tabs(std::initializer_list<FormNode> tabs)
        : FormNode(Kind::tabs, {}, tabs)
    {
    }
};
struct Tab : FormNode {
    Tab(QString title, std::initializer_list<FormNode> items)
        : FormNode(Kind::tab, std::move(title), items)
    {
    }
    template <class... Items>
    Tab(QString title, Items &&...items)
        : FormNode(Kind::tab, std::move(title), { FormNode(std::forward<Items>(items))... })
    {
    }
};
// A named place (object name) holding its nodes, where the editor may add widgets of its own or
// which it shows and hides as a whole (RecordEditor::slot).
struct Slot : FormNode {
    template <class... Items>
    explicit Slot(QString name, Items &&...items)
        : FormNode(Kind::slot, std::move(name), { FormNode(std::forward<Items>(items))... })
    {
    }
};

struct EditorTitles {
    QString create {}; // for an id below 1
    QString edit {};
};

struct EditorPaths {
    QString get {};
    QString save {};
    QString remove {}; // empty: no delete
};

struct RecordForm {
    EditorTitles titles {};
    EditorPaths paths {};
    QList<FieldSpec> fields {};
    FormNode layout = Column {};
    QStringList bodyOrder {};
    QString deleteQuestion {};
    QString failureText {}; // the refusal text when the answer has no message
    // The alert "Hata" when the body holds a value that has no JSON text (a real that is no number).
    QString unwritableText {};
    bool emptyTextIsNull = false; // an empty text field saves null instead of ""
    ScaffoldBar::Style bar = ScaffoldBar::Style::surface;
    ScaffoldBar::Leading leading = ScaffoldBar::Leading::close;
    // The settings kind: the record is the first row of the list at paths.get (no body), loaded with a
    // spinner, and a save shows the snack bar "Başarılı" with savedMessage instead of closing.
    bool firstRowOfList = false;
    QString savedMessage {};
    // validate()'s message is the alert "Uyarı" (waited for) instead of the snack bar.
    bool alertChecks = false;
    int checkSnackMs = 1000; // how long the snack bar of a check stays
    // The save closes only when the answer's "resultObject" is not null.
    bool closeNeedsResult = false;
    QMargins margins { 16, 12, 16, 12 };
    // Section titles in capitals after a short accent bar (the settings pages).
    bool barredSections = false;
};

class RecordEditor : public PageScaffold {
    Q_OBJECT
public:
    RecordEditor(qint64 id, RecordForm form, QWidget *parent = nullptr);
    ~RecordEditor() override;

    qint64 id() const { return m_id; } // as opened
    qint64 loadedId() const { return m_loadedId; } // as loaded; 0 until a record has loaded
    // The id a save body carries: the loaded one, else the id the editor was opened with (0 or -1).
    qint64 bodyId() const { return m_loaded ? m_loadedId : m_id; }
    bool isNew() const { return m_id < 1; }
    // The title for the id (titles.create below 1).
    QString editorTitle() const;
    bool recordReady() const; // a new record, or a stored one whose load answered
    bool saving() const;
    int loads() const { return m_loads; } // answered loads
    const Json &record() const { return m_record; } // as loaded (null until then)
    const RecordForm &form() const { return m_form; }

    // --- the fields by key ---
    NuvFormField *field(const QString &key) const { return m_fields.value(key); }
    const FieldSpec *spec(const QString &key) const;
    QString text(const QString &key) const;
    void setText(const QString &key, const QString &text);
    // A number shown in a text field (an amount typed without an input filter) as the field reads it
    // back ("1500,5", never "1.125" for 1.125); the text stays as it is when the value is no number.
    void showNumber(const QString &key, const Json *value);
    // The value the body carries for a key now (null for a number that cannot be read).
    Json value(const QString &key) const;
    void setValue(const QString &key, const Json &value);
    bool flag(const QString &key) const;
    void setFlag(const QString &key, bool on);
    // The body "Kaydet" would post now.
    Json body() const;

    YuzenButon *saveButton() const { return m_save; }
    QToolButton *deleteButton() const { return m_delete; }
    QTabBar *tabBar() const { return m_tabBar; }

    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> remove();

Q_SIGNALS:
    // A load has answered and the form shows the record.
    void recordShown();
    // A value changed by the user or by the editor (not while loading).
    void fieldChanged(const QString &key);

protected:
    // The message of the first failed check; empty when the record may be saved.
    virtual QString validate() const;
    // The rest of a loaded record (members beyond the fields).
    virtual void recordLoaded(const Json &record);
    // Adds or changes members of the body after the declared ones.
    virtual void extendBody(JsonObject &body) const;
    virtual QCoro::Task<void> deleteFlow();
    // Sends the checked body: one save under the save rule, then saved(answer). A form whose save
    // takes several calls overrides it (the floating button stays disabled until it completes).
    virtual QCoro::Task<void> submit(Json body);
    // After an accepted save: closes with true (or the snack bar of a settings page).
    virtual void saved(const Json &answer);

    // A section title as the form draws them (for sections a page builds itself).
    QWidget *sectionTitle(const QString &title) const;
    // The container of a Slot node (its layout is a QVBoxLayout), to add the editor's own widgets to.
    QWidget *slot(const QString &name) const { return m_slots.value(name); }
    void closeEditor(const QVariant &result = {}) { closePage(result); }
    // Recomputes whether saving is open (after the editor changed recordReady's inputs).
    void refreshSaveState();

    void showEvent(QShowEvent *event) override;

private:
    void build(const FormNode &node, QBoxLayout *into, int stretch = 0);
    void buildField(const FieldSpec &spec, QBoxLayout *into, int stretch);
    void buildTabs(const FormNode &tabs);
    void showValue(const QString &key, const std::optional<Json> &value);
    QCoro::Task<void> pickCode(QString key, int tip, int kayitTuru);

    const qint64 m_id;
    RecordForm m_form;
    qint64 m_loadedId = 0;
    Json m_record;
    QHash<QString, FieldSpec> m_specs;
    QHash<QString, NuvFormField *> m_fields;
    QHash<QString, Json> m_carried; // specs without a field: their loaded values
    QHash<QString, QWidget *> m_slots;
    YuzenButon *m_save = nullptr;
    QToolButton *m_delete = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabPages = nullptr;
    bool m_started = false;
    bool m_loaded = false;
    bool m_filling = false;
    int m_loads = 0;
};
