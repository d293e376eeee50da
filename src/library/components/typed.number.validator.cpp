#include "library/components/typed.number.validator.h"

#include "library/classes/nuv.dialogs.h"

#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

TypedNumberValidator::TypedNumberValidator(Rule rule, QLineEdit *edit)
    : QValidator(edit)
    , m_rule(rule)
    , m_previous(edit->text())
{
    // The text an edit starts from, also when the owner sets one (never cut to the length). A text
    // the owner set stays as it was set even when refused (the line edit undoes only an edit).
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_previous = t;
        if (t == m_refused)
            m_refused.clear();
    });
}

bool TypedNumberValidator::takes(QChar c) const
{
    return (c >= u'0' && c <= u'9') || (!m_rule.whole && (c == u'.' || c == u',')) || (m_rule.negative && c == u'-');
}

QValidator::State TypedNumberValidator::validate(QString &input, int &) const
{
    const bool tooLong = m_rule.maxLength > 0 && input.size() > m_rule.maxLength && input.size() > m_previous.size();
    if (!tooLong && std::all_of(input.cbegin(), input.cend(), [this](QChar c) { return takes(c); }))
        return Acceptable;
    m_refused = input;
    return Invalid;
}

QString TypedNumberValidator::refusal() const
{
    QString text;
    if (m_rule.whole)
        text = m_rule.negative ? u"Bu alana yalnızca rakam ve eksi işareti yazılabilir."_s
                               : u"Bu alana yalnızca rakam yazılabilir."_s;
    else
        text = m_rule.negative ? u"Bu alana yalnızca rakam, nokta, virgül ve eksi işareti yazılabilir."_s
                               : u"Bu alana yalnızca rakam, nokta ve virgül yazılabilir."_s;
    if (m_rule.maxLength > 0)
        text += u" En çok %1 karakter."_s.arg(m_rule.maxLength);
    return text;
}

TypedNumberValidator *guardNumberInput(QLineEdit *edit, TypedNumberValidator::Rule rule)
{
    auto *v = new TypedNumberValidator(rule, edit);
    edit->setValidator(v);
    // A refused key or paste changes nothing in the field: say why, long enough to be read. A text
    // the program set is told nothing: it was kept, once the change is done.
    QObject::connect(edit, &QLineEdit::inputRejected, v, [v] {
        QMetaObject::invokeMethod(
            v,
            [v] {
                if (!v->refused().isEmpty())
                    NuvDialogs::showSnackBar(u"Uyarı"_s, v->refusal(), NuvDialogs::orange, 4000);
            },
            Qt::QueuedConnection);
    });
    return v;
}
