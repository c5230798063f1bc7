#pragma once

#include "interchange/Export.h"
#include "interchange/Import.h"
#include "interchange/ImportTarget.h"

#include "document/DuplicateSerials.h"

#include <filesystem>

namespace tv {

class CTallyvestDoc;

// Adds imported bonds through the inventory's own add operation.
class CDocumentImportTarget final : public IImportTarget {
public:
    explicit CDocumentImportTarget(CTallyvestDoc& document) : m_document(document) {}
    void AddBond(const std::string& serialNumber, const std::string& series, int32_t denomination, int32_t issueDate,
                 double deferredInterest, BondStatus status, int32_t retireDate, std::string& errorText) override;
    bool HoldsSerial(const std::string& series, const std::string& serialNumber) override;

private:
    CTallyvestDoc& m_document;
    CSerialIndex m_serials; // built at the first look, then kept current by AddBond
    bool m_indexed = false;
};

// The Import command on an inventory: the bonds of the file at `path` are added to `document`.
ImportOutcome ImportIntoDocument(const std::filesystem::path& path, CTallyvestDoc& document);

// The Export command on an inventory: its bonds, priced for its month, written to `path`. The
// inventory is left as it was.
ExportOutcome ExportDocument(CTallyvestDoc& document, const std::filesystem::path& path, ExportFormat format);

} // namespace tv
