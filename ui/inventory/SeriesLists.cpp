/*
 * Builds the series and denomination choice texts from the engine's series table; each list is
 * built once on first use and shared after that.
 */
#include "ui/inventory/SeriesLists.h"

#include "engine/Amount.h"
#include "engine/Series.h"

#include <array>

namespace tv::ui {

const QStringList& SeriesDisplayNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const SeriesInfo& series : AllSeries())
            list.append(QString::fromLatin1(series.displayName));
        return list;
    }();
    return names;
}

QString SeriesCodeOfDisplayName(const QString& displayName)
{
    for (const SeriesInfo& series : AllSeries())
        if (displayName == QLatin1String(series.displayName))
            return QString::fromLatin1(series.code);
    return {};
}

const QStringList& DenominationList(const QString& seriesCode)
{
    // One list per series, in the series' display order, as the boxes show them ("1,000").
    static const std::array<QStringList, SeriesCount> lists = [] {
        // Entry i belongs to AllSeries()[i], the same order used to index it below.
        std::array<QStringList, SeriesCount> all;
        for (size_t i = 0; i < all.size(); ++i)
            for (int dollars : AllSeries()[i].denominations)
                all[i].append(QString::fromStdString(FormatWholeDollars(dollars, true)));
        return all;
    }();
    const SeriesInfo* series = FindSeries(seriesCode.toStdString());
    if (!series)
        series = &GetSeries(SeriesId::MM); // an unknown code gets the accrual bonds' list
    // The found entry's position in the series table picks its list. This relies on FindSeries and
    // GetSeries pointing into the array that AllSeries returns.
    return lists[static_cast<size_t>(series - AllSeries().data())];
}

int DenominationValue(const QString& text)
{
    QString digits = text;
    digits.remove(',');
    // toInt gives 0 when what is left is not a whole number, for example an empty text.
    return digits.toInt();
}

} // namespace tv::ui
