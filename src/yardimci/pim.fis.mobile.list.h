#pragma once

#include "library/classes/json.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The colour of a document kind, by the plain word its text holds.
struct PimFisTurRenk {
    static QColor get(const std::optional<QString> &text);
};

// One chip of a document card: the row's value at `key`.
struct PimFisChipTanim {
    QString key {};
    QString prefix {};
    IconGlyph icon {};
    std::optional<QColor> color {};
    bool isMoney = false; // an amount; left out when zero
    bool isDate = false;
};

// What each card of a document list shows.
struct PimFisMobileConfig {
    QString titleKey {};
    QStringList subtitleKeys {};
    QList<PimFisChipTanim> chips {};
    QString typeKey {};
    IconGlyph emptyIcon {};
    QString emptyText {};
    QString searchHint {};

    // Invoice list and e-document sending.
    static const PimFisMobileConfig &fatura();
    // Dispatch note list.
    static const PimFisMobileConfig &irsaliye();
    // Order list.
    static const PimFisMobileConfig &siparis();
};

// The card list of documents shown by narrow list screens: a search field, then one card per row.
class PimFisMobileList : public QWidget {
    Q_OBJECT
public:
    struct Args {
        JsonArray rows {};
        std::function<void(const Json &row)> onTap {};
        QString searchText {}; // the search field's text to start with
        std::function<void()> onSearch {}; // submitting the field or pressing its button
        PimFisMobileConfig config {};
        QSet<qint64> selectedIds {};
        std::function<void(const Json &row)> onSelect {}; // when given, each card has a selection box
        QString idKey = u"id"_s;
    };

    explicit PimFisMobileList(Args args, QWidget *parent = nullptr);

    // The search text the screen reads in onSearch.
    QLineEdit *searchController() const { return m_search; }
    void setRows(JsonArray rows);
    void setSelectedIds(QSet<qint64> ids);

    // The cards built so far (they are built as the list scrolls).
    QList<PimMobileListCard *> cards() const;
    QWidget *emptyView() const { return m_empty; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // What a row's card shows.
    static QString kindText(const Json &row, const PimFisMobileConfig &config);
    static QString titleOf(const Json &row, const PimFisMobileConfig &config);
    static QString subtitleOf(const Json &row, const PimFisMobileConfig &config);
    static QList<PimMobileChip> chipsOf(const Json &row, const PimFisMobileConfig &config);
    // A row's subtitle, chips and type band on a card (the title is the caller's).
    static void describe(const Json &row, const PimFisMobileConfig &config, PimMobileListCard::Args &card);

private:
    void rebuild();
    void buildMore();
    PimMobileListCard *cardFor(const Json &row);

    Args m_args;
    QLineEdit *m_search;
    QWidget *m_empty;
    QScrollArea *m_scroll;
    QWidget *m_cardBox;
    QVBoxLayout *m_cardColumn;
    qsizetype m_built = 0;
};
