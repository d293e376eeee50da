/*
 * Gives each import kind a widget class that can be created without arguments, as a page factory
 * needs. The base class creates and holds the ExcelAktarPage; the subclasses differ only in the
 * kind they pass up.
 */
#pragma once

// The menu pages of the "excel_aktarim_islemleri" group: each shows ExcelAktarPage for its kind.

#include "pages/tanimlar/toplu.aktarim/excel.aktar.page.h"

#include <QWidget>

class ExcelAktarMenuSayfasi : public QWidget {
    Q_OBJECT
public:
    // The page is a child of this widget and is deleted with it, so the caller must not delete it.
    ExcelAktarPage *sayfa() const { return m_sayfa; }

protected:
    // Protected, so a page is made only through a subclass that fixes the kind.
    explicit ExcelAktarMenuSayfasi(ExcelAktarTipi tip, QWidget *parent = nullptr);

private:
    ExcelAktarPage *m_sayfa;
};

// "cari_kart_aktarim"
class CariAktarPage : public ExcelAktarMenuSayfasi {
    Q_OBJECT
public:
    explicit CariAktarPage(QWidget *parent = nullptr)
        : ExcelAktarMenuSayfasi(ExcelAktarTipi::cari, parent)
    {
    }
};

// "stok_kart_aktarim"
class StokAktarPage : public ExcelAktarMenuSayfasi {
    Q_OBJECT
public:
    explicit StokAktarPage(QWidget *parent = nullptr)
        : ExcelAktarMenuSayfasi(ExcelAktarTipi::stok, parent)
    {
    }
};

// "fiyat_kart_aktarim"
class FiyatAktarPage : public ExcelAktarMenuSayfasi {
    Q_OBJECT
public:
    explicit FiyatAktarPage(QWidget *parent = nullptr)
        : ExcelAktarMenuSayfasi(ExcelAktarTipi::fiyat, parent)
    {
    }
};

// "cari_hesap_fis_aktarim"
class CariHesapHareketiAktarPage : public ExcelAktarMenuSayfasi {
    Q_OBJECT
public:
    explicit CariHesapHareketiAktarPage(QWidget *parent = nullptr)
        : ExcelAktarMenuSayfasi(ExcelAktarTipi::cariHesapHareketi, parent)
    {
    }
};
