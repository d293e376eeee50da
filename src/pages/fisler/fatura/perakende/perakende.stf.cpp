/*
 * Gives the base page a factory that builds the sales screen without a parent and tags it with its
 * page identity before returning it.
 */
#include "pages/fisler/fatura/perakende/perakende.stf.h"

#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

using namespace Qt::StringLiterals;

PerakendeStf::PerakendeStf(QWidget *parent)
    : ForwardingPage(
          []() -> QWidget * {
              auto *ekran = new PerakendeSatisEkrani;
              ekran->setProperty("pageIdentity", u"perakende_satis"_s);
              return ekran;
          },
          parent)
{
    setObjectName(u"PerakendeStf"_s);
}
