#include "ui/inventory/SeriesLists.h"

#include "engine/Series.h"

#include <array>

namespace tv::ui {

namespace {

struct SeriesName {
    const char* displayName;
    const char* code;
};

constexpr std::array kSeries = {
    SeriesName{"M Bond", "M"},   SeriesName{"MM Bond", "MM"}, SeriesName{"R Bond", "R"},
    SeriesName{"RR Bond", "RR"}, SeriesName{"V Bond", "V"},   SeriesName{"Thrift Note", "TN"},
};

} // namespace

const QStringList& SeriesDisplayNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const SeriesName& series : kSeries)
            list.append(QString::fromLatin1(series.displayName));
        return list;
    }();
    return names;
}

QString SeriesCodeOfDisplayName(const QString& displayName)
{
    for (const SeriesName& series : kSeries)
        if (displayName == QLatin1String(series.displayName))
            return QString::fromLatin1(series.code);
    return {};
}

const QStringList& DenominationList(const QString& seriesCode)
{
    static const QStringList accrual = {"50", "75", "100", "200", "500", "1,000", "5,000", "10,000"};
    static const QStringList seriesM = {"10", "25", "50", "75", "100", "200", "500", "1,000", "10,000"};
    static const QStringList thrift = {"25", "50", "75", "100"};
    static const QStringList income = {"500", "1,000", "5,000", "10,000"};
    if (seriesCode == "M")
        return seriesM;
    if (seriesCode == "TN")
        return thrift;
    if (IsCurrentIncomeCode(seriesCode.toStdString()))
        return income;
    return accrual;
}

int DenominationValue(const QString& text)
{
    QString digits = text;
    digits.remove(',');
    return digits.toInt();
}

} // namespace tv::ui
