/*
 * Registers three e-invoice pages with the page registry and installs the opener of the invoice
 * viewer. Pages and viewer are built inside callbacks, so registering creates no widget.
 */
#include "pages/e-fatura/efatura.pages.h"

#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "pages/e-fatura/back/efatura.goruntu.h"
#include "pages/e-fatura/gelen/gelen.faturalar.sayfasi.h"
#include "pages/e-fatura/giden/gonderilen.faturalar.sayfasi.h"
#include "pages/e-fatura/gonder/ebelge.gonder.h"

using namespace Qt::StringLiterals;

void registerEfaturaPages()
{
    const QList<PageEntry> rows = {
        { u"e_belge_gelen"_s, u"Gelen E-Belgeler"_s, [] { return new GelenFaturalarSayfasi; } },
        { u"e_belge_gonder"_s, u"E-Belge Gönder"_s, [] { return new EBelgeGonder(1, false); } },
        { u"e_belge_giden"_s, u"Giden E-Belgeler"_s, [] { return new GonderilenFaturalarSayfasi; } },
    };
    for (const PageEntry &row : rows)
        PageRegistry::add(row);

    // The slot holds one function, so a later assignment replaces this one. The arguments arrive
    // by value and are moved on into the viewer, which is created here without a parent.
    Openers::slots().eFaturaGoruntu = [](std::optional<QString> ettn, std::optional<QString> yon,
                                          Openers::PdfYukleyici yukleyici, QString baslik,
                                          std::optional<QString> altBaslik) -> QWidget * {
        return new EFaturaGoruntu(std::move(ettn), std::move(yon), std::move(yukleyici), std::move(baslik), std::move(altBaslik));
    };
}
