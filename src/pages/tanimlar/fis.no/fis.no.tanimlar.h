#pragma once

#include "library/components/page/list.page.h"

// The document-number series of the firm: list, with edit and delete from a row's chooser.
class FisNoTanimlar : public ListPage {
    Q_OBJECT
public:
    explicit FisNoTanimlar(QWidget *parent = nullptr);

    // Asks, deletes the series and reloads whatever the answer.
    QCoro::Task<void> sil(Json row);
};
