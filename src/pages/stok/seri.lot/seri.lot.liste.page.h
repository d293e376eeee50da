#pragma once

#include "library/components/page/list.page.h"

#include <optional>

class QLineEdit;
class QVBoxLayout;

// The serial or lot numbers of one card as cards: mod 1 manages them (add, edit), mod 2 picks one
// (a tap answers the row, whose "no" the caller takes). Numbers with something left come first.
//
//   std::optional<Json> seri = co_await SeriLotListePage::sec(stokId);
class SeriLotListePage : public ListPage {
    Q_OBJECT
public:
    SeriLotListePage(qint64 stokId, int mod, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<Json>> sec(qint64 stokId);

    QLineEdit *aramaAlani() const { return m_arama; }
    // The cards on screen, in order (object name "seriLotKarti", property "seriLotId").
    QList<QWidget *> kartlar() const;

    QCoro::Task<void> ekleDuzenle(qint64 id = 0);

protected:
    QCoro::Task<void> prepareRows() override;
    void rowsLoaded() override;

private:
    QWidget *kart(const Json &row);
    void kartlariGoster();

    const qint64 m_stokId;
    const int m_mod;
    std::optional<qint64> m_secilen;
    QLineEdit *m_arama = nullptr;
    QWidget *m_kartlar = nullptr;
    QVBoxLayout *m_kolon = nullptr;
};
