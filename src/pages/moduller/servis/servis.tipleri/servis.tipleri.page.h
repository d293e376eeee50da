#pragma once

#include "library/components/page/list.page.h"
#include "library/components/page/page.scaffold.h"
#include "pages/moduller/servis/models/servis.kayit.modeller.h"

class NuvFormField;
class QPushButton;

// The service types: the grid with an edit and a delete button per row, "+" for a new type.
class ServisTipleriPage : public ListPage {
    Q_OBJECT
public:
    explicit ServisTipleriPage(QWidget *parent = nullptr);

    // Opens the type's dialog (a new type without one); reloads when it saved.
    QCoro::Task<void> formAc(std::optional<ServisTipiModel> model = std::nullopt);
    QCoro::Task<void> sil(Json row);

protected:
    QCoro::Task<void> rowTapped(Json row) override;

private:
    ServisTipleriBack m_back;
};

// The dialog of one service type: its name; closes with true after a save.
class ServisTipiForm : public PageScaffold {
    Q_OBJECT
public:
    explicit ServisTipiForm(std::optional<ServisTipiModel> model = std::nullopt, QWidget *parent = nullptr);

    NuvFormField *ad() const { return m_ad; }
    QPushButton *kaydetButonu() const { return m_kaydet; }
    QCoro::Task<void> kaydet();

private:
    const std::optional<ServisTipiModel> m_model;
    ServisTipleriBack m_back;
    NuvFormField *m_ad = nullptr;
    QPushButton *m_kaydet = nullptr;
};
