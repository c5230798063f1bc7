/*
 * Writes an inventory to a Quotewell page or a comma-separated file, and derives the save dialog's
 * default name and extension. Each export opens a CReplacementFile beside the destination and
 * hands its stream to the format writer. It commits only when that writer succeeds; any other
 * ending deletes the temporary file, so an existing destination stays as it was. The page export
 * first asks about current-income bonds. It then fills the caller's transfer list with the accrual
 * bonds, and CTransferListGuard empties the list again even when writing throws.
 */
#include "interchange/Export.h"

#include "engine/BondList.h"
#include "interchange/CsvExport.h"
#include "interchange/QuotewellPage.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"

#include <atomic>
#include <fstream>
#include <system_error>

namespace tv {

namespace {

constexpr const char* ExportFailedCaption = "Export Failed";

// A file written under a temporary name in the destination's folder and moved into place by Commit.
class CReplacementFile {
public:
    explicit CReplacementFile(const std::filesystem::path& destination) : m_destination(destination)
    {
        // Shared by every instance, so two replacement files made in one run get distinct names,
        // such as "out.htm.tvtmp0" and then "out.htm.tvtmp1".
        static std::atomic<unsigned> counter{0};
        std::error_code error;
        // A directory destination leaves the temporary path empty and the stream closed, so IsOpen
        // reports false and the destructor deletes nothing.
        if (std::filesystem::is_directory(destination, error))
            return;
        m_temporary = destination;
        m_temporary += ".tvtmp" + std::to_string(counter++);
        stream.open(m_temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    }
    ~CReplacementFile()
    {
        if (stream.is_open())
            stream.close();
        if (!m_committed && !m_temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_temporary, ignored);
        }
    }
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    bool IsOpen() const { return stream.is_open(); }
    // True only when the writes, the flush and the close all succeeded and the temporary file
    // replaced the destination; on false the destructor deletes the temporary file.
    bool Commit()
    {
        stream.flush();
        const bool written = static_cast<bool>(stream);
        stream.close();
        if (!written || stream.fail())
            return false;
        std::error_code error;
        m_committed = ReplaceFileAtomically(m_temporary, m_destination, error);
        return m_committed;
    }

    std::ofstream stream;

private:
    std::filesystem::path m_destination;
    std::filesystem::path m_temporary;
    bool m_committed = false;
};

// Empties the transfer list however the page writing ends.
struct CTransferListGuard {
    CBondList& list;
    // Runs as soon as the try block in ExportPage is left, by return or by exception, before any
    // handler runs.
    ~CTransferListGuard() { list.RemoveAll(); }
};

ExportOutcome ExportPage(const CBondList& bondList, CBondList& transferList, int32_t pricingDate,
                         const std::filesystem::path& path)
{
    // Asked before any file is created, so answering No leaves nothing behind.
    if (bondList.currentIncomeCount > 0 &&
        Prompt().MessageBox("Confirm Export",
                            "Only accrual bonds may be exported to the Quotewell file format.  If you continue, the "
                            "current income bonds in this inventory will be ignored.  Do you want to continue?",
                            MsgStyle::YesNo | MsgStyle::IconQuestion) == Answer::No)
        return ExportOutcome::Declined;
    CReplacementFile file(path);
    if (!file.IsOpen()) {
        Prompt().MessageBox(ExportFailedCaption, "Unable to open Quotewell file.", MsgStyle::IconExclamation);
        return ExportOutcome::Failed;
    }
    bool written = false;
    try {
        CTransferListGuard guard{transferList};
        CopyAccrualBonds(bondList, transferList);
        // If the page writer reports failure, the short-circuit skips Commit, and the temporary
        // file is deleted when file goes out of scope.
        written = WriteQuotewellPage(transferList, pricingDate, file.stream) && file.Commit();
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        Prompt().MessageBox(ExportFailedCaption, "An error has occured while attempting to export data.",
                            MsgStyle::IconExclamation);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}

ExportOutcome ExportCsv(const CBondList& bondList, const std::filesystem::path& path)
{
    CReplacementFile file(path);
    if (!file.IsOpen()) {
        Prompt().MessageBox(ExportFailedCaption, "Unable to open Comma Separated Values file.",
                            MsgStyle::IconExclamation);
        return ExportOutcome::Failed;
    }
    bool written = false;
    try {
        written = WriteCsvExport(bondList, file.stream) && file.Commit();
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        Prompt().MessageBox(ExportFailedCaption, "An error has occured while attempting to export data.",
                            MsgStyle::IconStop);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}

} // namespace

std::string DefaultExportName(const std::string& documentPath)
{
    // Both slash kinds count as separators. For "C:\data\bonds.tvi", slash is 7, dot is 13 and
    // start is 8, giving "bonds".
    const size_t slash = documentPath.find_last_of("\\/");
    const size_t dot = documentPath.rfind('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A dot that appears only in a folder name, as in "C:\a.b\bonds", lies before start and gives
    // the empty name, as does a path with no dot.
    if (dot == std::string::npos || dot < start)
        return {};
    return documentPath.substr(start, dot - start);
}

std::string WithExportExtension(const std::string& path, ExportFormat format)
{
    const std::string letters = format == ExportFormat::Html ? "htm" : "csv";
    // The size test keeps size() - 3 from wrapping, so "ab" comes back unchanged. "report.csv" is
    // also unchanged, while "report." and "report" both become "report.csv".
    if (path.size() <= 2 || path.compare(path.size() - 3, 3, letters) == 0)
        return path;
    return path + (path.back() == '.' ? letters : "." + letters);
}

ExportOutcome ExportBonds(const CBondList& bondList, CBondList& transferList, int32_t pricingDate,
                          const std::filesystem::path& path, ExportFormat format)
{
    return format == ExportFormat::Html ? ExportPage(bondList, transferList, pricingDate, path)
                                        : ExportCsv(bondList, path);
}

} // namespace tv
