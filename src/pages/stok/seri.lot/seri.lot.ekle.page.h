#pragma once

#include "library/components/page/record.editor.h"

#include <QDateTime>

#include <optional>

class QPushButton;

// The form of one serial or lot number of a card: the number, its production and expiry dates.
class SeriLotEklePage : public RecordEditor {
    Q_OBJECT
public:
    SeriLotEklePage(qint64 stokId, qint64 id, QWidget *parent = nullptr);

    std::optional<QDateTime> uretimTarihi() const { return m_uretim; }
    std::optional<QDateTime> sonKullanimTarihi() const { return m_skt; }
    // The date picker, opened on today; a picked day is kept at 00:00.
    QCoro::Task<void> tarihSec(bool uretim);

protected:
    void recordLoaded(const Json &record) override;
    void extendBody(JsonObject &body) const override;

private:
    void goster();

    const qint64 m_stokId;
    std::optional<QDateTime> m_uretim;
    std::optional<QDateTime> m_skt;
    QPushButton *m_uretimKutusu = nullptr;
    QPushButton *m_sktKutusu = nullptr;
};
