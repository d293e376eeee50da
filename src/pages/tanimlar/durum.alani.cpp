/*
 * Wraps a toggle form field so that its state is kept as a number, m_aktif; changes of the toggle
 * and loaded records both go through setAktif.
 */
#include "pages/tanimlar/durum.alani.h"

using namespace Qt::StringLiterals;

namespace {

// toggleValue starts as true to match m_aktif, which starts as 1.
NuvFormField::Args durumArgs(const QString &label, const QString &activeText, const QString &passiveText)
{
    NuvFormField::Args a;
    a.label = label;
    a.icon = IconGlyph(u"toggle_on"_s);
    a.fieldType = NuvFormField::FieldType::toggle;
    a.toggleValue = true;
    a.activeText = activeText;
    a.passiveText = passiveText;
    return a;
}

} // namespace

DurumAlani::DurumAlani(const QString &label, const QString &activeText, const QString &passiveText, QWidget *parent)
    : NuvFormField(durumArgs(label, activeText, passiveText), parent)
{
    setObjectName(u"aktif"_s);
    setOnToggleChanged([this](bool on) { setAktif(on ? 1 : 0); });
}

void DurumAlani::setAktif(int aktif)
{
    // The number is kept as given and only 1 shows as on, so 2 would be kept but shown as off.
    m_aktif = aktif;
    setToggleValue(aktif == 1);
}

void DurumAlani::yukle(const Json &kayit)
{
    const Json *v = json::member(kayit, "aktif");
    // A value that is no number also gives 1.
    setAktif(v ? int(json::intOf(*v).value_or(1)) : 1);
}
