/*
 * Connects the import and export code to an inventory document. CDocumentImportTarget adds bonds
 * through the document and keeps a serial index. The index is built on the first duplicate check
 * and updated after each successful add, so repeats within one file are caught as well as serials
 * already held.
 */
#include "interchange/DocumentInterchange.h"

#include "document/TallyvestDoc.h"

namespace tv {

void CDocumentImportTarget::AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination,
                                    int32_t issueDate, double deferredInterest, BondStatus status, int32_t retireDate,
                                    std::string& errorText)
{
    m_document.AddBond(serialNumber, series, denomination, issueDate, deferredInterest, status, retireDate, errorText);
    // A bond the document refused is not indexed. Bonds added before the first HoldsSerial are not
    // indexed here either, because Build reads them from the list later.
    if (errorText.empty() && m_indexed)
        m_serials.Add(series, serialNumber);
}

bool CDocumentImportTarget::HoldsSerial(const std::string& series, const std::string& serialNumber)
{
    // The index is built only once, from the list as it stands at the first check.
    if (!m_indexed) {
        m_serials.Build(m_document.GetBondList());
        m_indexed = true;
    }
    return m_serials.Contains(series, serialNumber);
}

ImportOutcome ImportIntoDocument(const std::filesystem::path& path, CTallyvestDoc& document)
{
    CDocumentImportTarget target(document);
    return ImportFile(path, target);
}

ExportOutcome ExportDocument(CTallyvestDoc& document, const std::filesystem::path& path, ExportFormat format)
{
    CBondList transfer; // the web page's copies of the accrual bonds
    return ExportBonds(document.GetBondList(), transfer, document.GetPricingDate(), path, format);
}

} // namespace tv
