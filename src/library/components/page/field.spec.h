#pragma once

// FieldSpec: a record key declared once, with its label and kind. From the kind (FieldKind, the
// records' vocabulary in library/models/field.kind.h) come the grid cell, the editor field (text,
// choice or toggle; keyboard; input filter), the reading of a loaded value and the value a save body
// carries.
//
//   {"depoAdi", u"Depo Adı"_s, FieldKind::text, {.icon = u"warehouse"_s, .required = true}}
//   {"cariRiskLimiti", u"Risk Limiti"_s, FieldKind::decimal, {.icon = u"shield"_s}}
//   {"aktif", u"Kasa Durumu"_s, FieldKind::flag, {.empty = 1, .flagAsNumber = true}}
//   {"gunTarihi", {}, FieldKind::text}        // not placed in the layout: carried from the load

#include "library/classes/json.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"
#include "library/components/page/theme.h"
#include "library/models/field.kind.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

// The choices of a choice field: (value, caption) in their order.
using FieldChoices = QList<QPair<qint64, QString>>;

struct FieldOptions {
    QString icon {};
    QString hint {};
    bool required = false; // " *" after the label
    int maxLength = 0;
    int lines = 1; // above 1: a multi-line text
    bool secret = false;
    bool readOnly = false;
    std::optional<NuvFormField::KeyboardType> keyboard {}; // the kind's keyboard otherwise
    std::optional<Json> empty {}; // the value of an empty field or a missing member (the kind's otherwise)
    FieldChoices choices {}; // choice kind
    bool flagAsNumber = false; // flag kind: 1/0 instead of true/false
    bool flagOnlyOne = false; // flag kind: a loaded value is on only as the number 1 (true counts as off)
    bool tinted = false; // flag kind: the field sits on a tile tinted while it is on
    QString activeText {}; // flag kind: the state texts ("Aktif"/"Pasif" when null)
    QString passiveText {};
    int codeType = -1; // code kind: the code list ("tip") its picker shows
    int codeRecordKind = 1; // code kind: the record kind of that list
    QString requiredMessage {}; // set: an empty field refuses the save with this snack bar text
};

struct FieldSpec {
    QString key;
    QString label {};
    FieldKind kind = FieldKind::text;
    FieldOptions options {};
};

// The editor-side row of a kind.
struct FieldKindRow {
    FieldKind kind;
    enmCellType cell; // the grid cell
    NuvFormField::FieldType editor; // text, select or toggle
    NuvFormField::KeyboardType keyboard;
    bool typedNumber; // the input takes a number of the kind (TypedNumberValidator), not a sign
};
const FieldKindRow &fieldKindRow(FieldKind kind);

// A grid column over a key, formatted by its kind.
NwCell gridColumn(const QString &title, const QString &key, FieldKind kind = FieldKind::text, bool total = false);
NwCell gridColumn(const FieldSpec &spec, bool total = false);
// A grid column as wide as its texts need.
NwCell autoColumn(const QString &title, const QString &key, FieldKind kind = FieldKind::text);

// A grid column showing a text made from the row's value under key, optionally in a role's colour
// (small semibold text, as the kind columns of the code list).
NwCell textColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> text,
    std::function<Theme::Role(const Json &value)> role = {});

// A grid column whose cell is a small rounded badge (object name "<key>Rozeti"): the text in a
// role's colour on its light tint (mono: a fixed-width face).
NwCell badgeColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> text,
    std::function<Theme::Role(const Json &value)> role, bool mono = false);

// A grid column whose cell is an icon (object name "<key>Ikonu") in a role's colour; an empty icon
// name leaves the cell empty.
NwCell iconColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> icon, Theme::Role role);

// The editor field of a spec (its object name is the key).
NuvFormField *makeField(const FieldSpec &spec);
// The kind's input rule on a line edit (a number field refuses, visibly, what it cannot take).
void applyInputFilter(QLineEdit *edit, FieldKind kind, int maxLength = 0);

// The value an empty field (or a missing member) of this spec stands for.
Json emptyValueOf(const FieldSpec &spec, bool emptyTextIsNull);
// A loaded member under the spec's kind (nothing: the member is missing or null).
std::optional<Json> loadedValueOf(const FieldSpec &spec, const Json *member);
