/*
 * Writes a bond list through COXCsvFile: the CsvColumnNames header, then for each bond one
 * file-form field per CsvColumns entry. Writing stops at the first bond the writer reports as
 * failed; otherwise the stream is flushed and its state is returned.
 */
#include "interchange/CsvExport.h"

#include "engine/BondList.h"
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
        const auto& columns = CsvColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            csv.WriteColumn(static_cast<int>(i), BondFigure(bond, columns[i], FigureForm::File));
        csv.WriteLine();
        if (!csv.WriteSucceeded())
            return false;
    }
    out.flush();
    return static_cast<bool>(out);
}

} // namespace tv
