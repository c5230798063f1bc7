#pragma once

#include <QString>
#include <QStringList>

namespace tv::ui {

// The program-wide texts of the series and denomination selection lists, shared by the view and
// the Edit Detail dialog, made from the engine's series table.
const QStringList& SeriesDisplayNames(); // "M Bond", "MM Bond", "R Bond", "RR Bond", "V Bond", "Thrift Note"
QString SeriesCodeOfDisplayName(const QString& displayName); // "" when unknown
// The denomination texts offered for a series code ("1,000" style); an unknown code gets the MM list.
const QStringList& DenominationList(const QString& seriesCode);
// "1,000" -> 1000.
int DenominationValue(const QString& text);

} // namespace tv::ui
