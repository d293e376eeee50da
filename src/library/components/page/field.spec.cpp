/*
 * Turns a declared record key and its kind into grid columns, an editor field and JSON values. The
 * table in fieldKindRow is shared: gridColumn takes the cell type from it, makeField the editor
 * and keyboard, applyInputFilter the number flag. The text, badge and icon columns start from
 * gridColumn and add a cell builder that looks the value up in the row. On the value side
 * loadedValueOf reads a member and answers nothing when there is no usable value, while
 * emptyValueOf gives the value that stands for an empty field.
 */
#include "library/components/page/field.spec.h"

#include "library/components/typed.number.validator.h"
#include "library/models/field.kind.h"
#include "library/models/model.helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// The kind is used as an index into the table, so the rows must stand in the order of the
// FieldKind enumerators and cover all of them. The kind written in a row is not compared here: a
// new enumerator in the middle needs its row at the same place, or the kinds after it get their
// neighbour's row.
const FieldKindRow &fieldKindRow(FieldKind kind)
{
    using K = NuvFormField::KeyboardType;
    using E = NuvFormField::FieldType;
    static const FieldKindRow rows[] = {
        { FieldKind::text, enmCellType::string, E::text, K::text, false },
        { FieldKind::integer, enmCellType::numeric, E::text, K::number, true },
        { FieldKind::decimal, enmCellType::numeric, E::text, K::decimal, true },
        { FieldKind::money, enmCellType::money, E::text, K::decimal, true },
        { FieldKind::date, enmCellType::dateTime, E::text, K::text, false },
        { FieldKind::dateTime, enmCellType::dateTime, E::text, K::text, false },
        { FieldKind::flag, enmCellType::string, E::toggle, K::text, false },
        { FieldKind::choice, enmCellType::string, E::select, K::text, false },
        { FieldKind::code, enmCellType::string, E::text, K::text, false },
        { FieldKind::picture, enmCellType::string, E::text, K::text, false },
    };
    return rows[int(kind)];
}

NwCell gridColumn(const QString &title, const QString &key, FieldKind kind, bool total)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = fieldKindRow(kind).cell;
    // date and dateTime share one cell type, so this day-only format is what tells their columns
    // apart. A dateTime column keeps the format NwCell starts with.
    if (kind == FieldKind::date)
        c.format = u"dd.MM.yyyy"_s;
    if (total)
        c.showTotal = true;
    return c;
}

NwCell autoColumn(const QString &title, const QString &key, FieldKind kind)
{
    NwCell c = gridColumn(title, key, kind);
    c.autoWidth = true;
    return c;
}

NwCell gridColumn(const FieldSpec &spec, bool total)
{
    return gridColumn(spec.label, spec.key, spec.kind, total);
}

// The builder is given the whole row and finds the member itself. A missing member reaches text
// and role as a JSON null, so both functions must accept null. The key is converted once, outside
// the builder, and not again for each cell.
NwCell textColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> text,
    std::function<Theme::Role(const Json &value)> role)
{
    NwCell c = gridColumn(title, key);
    const std::string k = key.toStdString();
    c.cellBuilder = [k, text = std::move(text), role = std::move(role)](const Json &row) -> QWidget * {
        const Json *v = json::member(row, k);
        const Json value = v ? *v : Json(nullptr);
        auto *l = new QLabel(text(value));
        l->setContentsMargins(8, 0, 8, 0);
        l->setAttribute(Qt::WA_TranslucentBackground);
        // role is optional here: without it the text keeps the plain text colour and does not get
        // the label type.
        if (role) {
            Theme::setType(l, Theme::Type::label);
            Theme::setTextRole(l, role(value));
        } else {
            Theme::setTextRole(l, Theme::Role::text);
        }
        return l;
    };
    return c;
}

// Unlike in textColumn, role is called without a test, so it must hold a function. Like text, it
// gets a JSON null when the row lacks the key.
NwCell badgeColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> text,
    std::function<Theme::Role(const Json &value)> role, bool mono)
{
    NwCell c = gridColumn(title, key);
    const std::string k = key.toStdString();
    c.cellBuilder = [k, key, text = std::move(text), role = std::move(role), mono](const Json &row) -> QWidget * {
        const Json *v = json::member(row, k);
        const Json value = v ? *v : Json(nullptr);
        const QColor ink = Theme::color(role(value));
        auto *badge = new QLabel(text(value));
        badge->setObjectName(key + u"Rozeti"_s);
        badge->setAlignment(Qt::AlignCenter);
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // The background is the ink colour at alpha 26 of 255, about a tenth. A pure red ink gives
        // color:#ff0000 on rgba(255,0,0,26). The colours are written into the style sheet when the
        // cell is built, so a changed value shows after the cell is built again.
        badge->setStyleSheet(u"color:%1;background:rgba(%2,%3,%4,26);border-radius:6px;padding:3px 8px;font-size:12pt;"
                             "font-weight:%5;%6"_s.arg(ink.name())
                                 .arg(ink.red())
                                 .arg(ink.green())
                                 .arg(ink.blue())
                                 .arg(mono ? 700 : 600)
                                 .arg(mono ? u"font-family:monospace;letter-spacing:1px;border:1px solid #90CAF9;"_s : QString()));
        // The badge sits in a transparent cell with a margin, so it keeps its own width.
        auto *cell = new QWidget;
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(8, 0, 8, 0);
        h->addWidget(badge);
        h->addStretch(1);
        return cell;
    };
    return c;
}

NwCell iconColumn(const QString &title, const QString &key, std::function<QString(const Json &value)> icon, Theme::Role role)
{
    NwCell c = gridColumn(title, key);
    const std::string k = key.toStdString();
    c.cellBuilder = [k, key, icon = std::move(icon), role](const Json &row) -> QWidget * {
        const Json *v = json::member(row, k);
        const QString name = icon(v ? *v : Json(nullptr));
        auto *cell = new QWidget;
        auto *h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        // With no icon name the label is left out, but the cell widget is still returned, so the
        // builder does not answer null.
        if (!name.isEmpty()) {
            auto *l = new QLabel;
            l->setObjectName(key + u"Ikonu"_s);
            l->setPixmap(Theme::icon(name, role, 16).pixmap(16, 16));
            h->addWidget(l);
        }
        h->addStretch(1);
        return cell;
    };
    return c;
}

void applyInputFilter(QLineEdit *edit, FieldKind kind, int maxLength)
{
    // Digits for an integer, a number as the screens write it for a real; never a sign.
    if (fieldKindRow(kind).typedNumber)
        guardNumberInput(edit, { .whole = model::isWhole(kind), .negative = false, .maxLength = maxLength });
}

NuvFormField *makeField(const FieldSpec &spec)
{
    const FieldKindRow &row = fieldKindRow(spec.kind);
    const FieldOptions &o = spec.options;
    NuvFormField::Args a;
    a.label = spec.label;
    a.icon = IconGlyph(o.icon);
    a.hint = o.hint;
    a.isRequired = o.required;
    a.fieldType = row.editor;
    a.enabled = !o.readOnly;
    // More than one line wins over a keyboard set in the options: lines = 3 with a number keyboard
    // still gives the multi-line one. Below that the option's keyboard comes before the kind's.
    a.keyboardType = o.lines > 1 ? NuvFormField::KeyboardType::multiline : o.keyboard.value_or(row.keyboard);
    a.maxLength = o.maxLength;
    a.maxLines = o.lines;
    a.obscureText = o.secret;
    if (spec.kind == FieldKind::choice) {
        QVariantList values;
        for (const auto &c : o.choices)
            values << c.first;
        a.items = values;
        // The field calls itemLabel later, when spec may be gone, so the callback holds its own
        // copy of the choices.
        const FieldChoices choices = o.choices;
        a.itemLabel = [choices](const QVariant &v) {
            for (const auto &c : choices) {
                if (c.first == v.toLongLong())
                    return c.second;
            }
            // A value outside the choices shows as an empty caption.
            return QString();
        };
    }
    if (spec.kind == FieldKind::flag) {
        a.activeText = o.activeText;
        a.passiveText = o.passiveText;
    }
    auto *f = new NuvFormField(a);
    f->setObjectName(spec.key);
    // Not each editor has a line edit, so the pointer is tested before the filter goes on.
    if (QLineEdit *e = f->lineEdit())
        applyInputFilter(e, spec.kind, o.maxLength);
    return f;
}

Json emptyValueOf(const FieldSpec &spec, bool emptyTextIsNull)
{
    // A value set in the options beats the kind's rule. A flag with .empty = 1 and flagAsNumber
    // stands for 1, not for the 0 below.
    if (spec.options.empty)
        return *spec.options.empty;
    switch (spec.kind) {
    case FieldKind::text:
    case FieldKind::code:
        return emptyTextIsNull ? Json(nullptr) : Json(boost::json::string());
    case FieldKind::flag:
        return spec.options.flagAsNumber ? Json(0) : Json(false);
    default:
        return nullptr;
    }
}

// Nothing is also the answer when a number or choice cannot be read, so the caller cannot take it
// as proof that the member was missing.
std::optional<Json> loadedValueOf(const FieldSpec &spec, const Json *member)
{
    if (!member || member->is_null())
        return std::nullopt;
    switch (spec.kind) {
    case FieldKind::integer:
    case FieldKind::choice: {
        const std::optional<qint64> n = model::readInt(member);
        return n ? std::optional<Json>(Json(*n)) : std::nullopt;
    }
    case FieldKind::decimal:
    case FieldKind::money: {
        // A number stays as written (12 shows "12", not "12.0"); the body writes it as a real.
        if (member->is_number())
            return Json(*member, boost::json::storage_ptr());
        const std::optional<double> d = model::readReal(member);
        return d ? std::optional<Json>(Json(*d)) : std::nullopt;
    }
    case FieldKind::flag: {
        // A JSON true counts unless flagOnlyOne is set. Any other type is on only when it reads as
        // 1: 1 is on, 2 is off, and a value intOf cannot read falls back to 0 and is off.
        const bool on = (!spec.options.flagOnlyOne && member->is_bool() && member->get_bool())
            || (!member->is_bool() && json::intOf(*member).value_or(0) == 1);
        return spec.options.flagAsNumber ? Json(on ? 1 : 0) : Json(on);
    }
    case FieldKind::text:
    case FieldKind::code:
        return Json(json::fromQString(json::textOf(*member)));
    default:
        return Json(*member, boost::json::storage_ptr());
    }
}
