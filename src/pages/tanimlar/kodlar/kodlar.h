#pragma once

#include "library/components/page/field.spec.h"
#include "library/components/page/list.page.h"

#include <QColor>

class QComboBox;

// The codes of the firm (special, group and authority codes, categories of accounts, stock and
// documents): the menu page, and the code picker of the account and stock cards.
class Kodlar : public ListPage {
    Q_OBJECT
public:
    // mod 2 picks one code; a given code kind (tip) or record kind (tur) fixes that filter and hides it.
    explicit Kodlar(
        int mod, std::optional<int> tip = std::nullopt, std::optional<int> tur = std::nullopt, QWidget *parent = nullptr);

    // Shows the picker for one code kind and record kind; the tapped row (callers read "kod"), or
    // nothing when closed without a tap.
    static QCoro::Task<std::optional<Json>> kodSec(int tip, int tur);

    int tipFiltre() const { return m_tipFiltre; }
    int turFiltre() const { return m_turFiltre; }

    // Names of the kinds as the list shows them (with 0 "Tümü"); "-" for other values.
    static QString tipAdi(const Json &value);
    static QString turAdi(const Json &value);
    // The colour of a kind number in both kind columns; grey for other values.
    static Theme::Role tipRolu(const Json &value);
    static QColor tipRengi(const Json &value) { return Theme::color(tipRolu(value)); }

protected:
    void extendBody(JsonObject &body) const override;

private:
    QComboBox *secici(const QString &name, const FieldChoices &choices, int *filter);

    std::optional<int> m_tip;
    std::optional<int> m_tur;
    int m_tipFiltre = 0;
    int m_turFiltre = 0;
};
