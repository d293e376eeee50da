/*
 * Gives the printed account statement its look: one style sheet, a grey for secondary text, and
 * the colour and side word of a balance. Neither function keeps any state, so they can be called
 * in any order. The header must stay included here, because its extern declarations are what give
 * these const objects external linkage.
 */
#include "pages/cari/cari.hareket/cari.ekstre.yazdir.h"

#include "pages/cari/cari.listele.h"

using namespace Qt::StringLiterals;

namespace EkstreYazdir {

const char *const stil = "* { box-sizing: border-box; margin: 0; padding: 0; }"
                         "body { font-family: Arial, sans-serif; font-size: 11px; color: #1e293b; padding: 24px; }"
                         ".header { display: flex; justify-content: space-between; align-items: flex-start; "
                         "padding-bottom: 12px; border-bottom: 1px solid #cbd5e1; margin-bottom: 16px; }"
                         ".firma-unvan { font-size: 15px; font-weight: 700; color: #0f172a; margin-bottom: 4px; }"
                         ".firma-alt { font-size: 9px; color: #64748b; margin-top: 2px; }"
                         ".belge-baslik { margin-bottom: 16px; }"
                         ".belge-baslik h2 { font-size: 13px; font-weight: 700; color: #0f172a; margin-bottom: 2px; }"
                         ".belge-baslik .cari { font-size: 11px; color: #475569; }"
                         ".belge-baslik .tarih-str { font-size: 10px; color: #94a3b8; margin-top: 2px; }"
                         "table { width: 100%; border-collapse: collapse; margin-bottom: 16px; }"
                         "thead tr { border-bottom: 2px solid #0f172a; }"
                         "thead td { padding: 6px 8px; font-weight: 700; font-size: 10px; color: #0f172a; }"
                         "tbody td { padding: 5px 8px; border-bottom: 1px solid #f1f5f9; font-size: 10px; }"
                         "tbody tr:nth-child(even) td { background: #f8fafc; }"
                         "tbody tr.malzeme td { background: #fafbfc; font-style: italic; color: #475569; font-size: 9px; }"
                         ".sayi { text-align: right; }"
                         ".ozet { display: flex; justify-content: flex-end; }"
                         ".ozet-ic { border-top: 2px solid #0f172a; padding-top: 8px; min-width: 200px; display: flex; "
                         "justify-content: space-between; font-size: 12px; font-weight: 700; }"
                         ".footer { text-align: center; font-size: 9px; color: #94a3b8; margin-top: 20px; }";

const QString soluk = u"#64748b"_s;

// Zero counts as green: 0 and 0.01 give #16a34a, -0.01 gives #dc2626.
QString bakiyeRengi(double bakiye)
{
    return bakiye >= 0 ? u"#16a34a"_s : u"#dc2626"_s;
}

// Asks the account list's own rule instead of testing the sign here, so the printout and the list
// cannot drift apart.
QString bakiyeTarafi(double bakiye)
{
    return CariListele::borcBakiyesi(bakiye) ? u"Borç"_s : u"Alacak"_s;
}

} // namespace EkstreYazdir
