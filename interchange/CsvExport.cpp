#include "interchange/CsvExport.h"

#include "engine/BondList.h"
#include "engine/Series.h"
#include "interchange/CsvLayout.h"
#include "interchange/OXCsvFile.h"

namespace tv {

bool WriteCsvExport(const CBondList& bonds, std::ostream& out)
{
    COXCsvFile csv(out);
    csv.SetColumns(CsvColumnNames());
    csv.WriteHeader();
    for (const auto& record : bonds) {
        const CBond& bond = *record;
        csv.WriteColumn(CsvSeries, bond.GetSeries());
        csv.WriteColumn(CsvDenomination, bond.GetDenominationText(true, false));
        csv.WriteColumn(CsvSerialNumber, bond.GetSerialNumber());
        csv.WriteColumn(CsvIssueDate, bond.GetIssueDateText());
        csv.WriteColumn(CsvPrice, bond.GetIssuePriceText(true, false));
        csv.WriteColumn(CsvInterest, IsCurrentIncomeCode(bond.GetSeries()) ? bond.GetDeferredInterestText(true, false)
                                                                           : bond.GetInterestText(true, false));
        csv.WriteColumn(CsvValue, bond.GetValueText(true, false));
        csv.WriteColumn(CsvRate, bond.GetRateText(true));
        csv.WriteColumn(CsvYield, bond.GetYieldText(true));
        csv.WriteColumn(CsvNextInterestDate, bond.GetNextAccrualText());
        csv.WriteColumn(CsvFinalMaturityDate, bond.GetFinalMaturityText());
        csv.WriteColumn(CsvNote, bond.GetNote());
        csv.WriteColumn(CsvRetireDate, bond.GetRetireDateText());
        csv.WriteLine();
        if (!csv.WriteSucceeded())
            return false;
    }
    out.flush();
    return static_cast<bool>(out);
}

} // namespace tv
