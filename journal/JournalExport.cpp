/*
 * Picks the journal syntax from a file's extension, gathers what a journal header names about a
 * document, and writes an inventory's journal to disk, showing each failure through the prompt.
 * ExportJournal checks the account name first, then builds the whole text with MakeJournal, and
 * only then writes it, so a bad name or an exception while building leaves any existing file as it
 * was.
 */
#include "journal/JournalExport.h"

#include "document/InventoryFile.h"
#include "document/TallyvestDoc.h"
#include "engine/CRVManager.h"
#include "engine/TallyvestException.h"
#include "journal/JournalNames.h"
#include "platform/Prompt.h"

namespace tv {

namespace {

constexpr const char* ExportFailedCaption = "Export Failed";

// Only the ASCII letters change, whatever the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::optional<JournalFormat> JournalFormatOf(const std::filesystem::path& path)
{
    const std::string extension = Lower(path.extension().string());
    if (extension == ".ledger")
        return JournalFormat::Ledger;
    if (extension == ".beancount")
        return JournalFormat::Beancount;
    return std::nullopt;
}

std::filesystem::path WithJournalExtension(const std::filesystem::path& path, JournalFormat format)
{
    // Extensions come out as "bonds" to "bonds.ledger", "bonds." to "bonds.ledger", and "a.txt" to
    // "a.txt.ledger".
    if (JournalFormatOf(path) == format)
        return path;
    const std::string letters = format == JournalFormat::Ledger ? "ledger" : "beancount";
    std::string extended = path.string();
    extended += (!extended.empty() && extended.back() == '.') ? letters : "." + letters;
    return extended;
}

bool TablesAreSampleData()
{
    return true;
}

JournalSource JournalSourceOf(const CTallyvestDoc& document)
{
    JournalSource source;
    // A document never saved has an empty path, so its title names it instead.
    source.inventory = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName().string();
    source.pricingDate = document.GetPricingDate();
    source.sampleTables = TablesAreSampleData();
    source.firstTableMonth = CCRVManager::Instance().GetFirstMonth();
    source.lastTableMonth = CCRVManager::Instance().GetLastMonth();
    return source;
}

bool ExportJournal(const CTallyvestDoc& document, const std::filesystem::path& path, JournalFormat format,
                   std::string_view account)
{
    std::string problem;
    if (!IsValidJournalAccount(account, problem)) {
        Prompt().MessageBox(ExportFailedCaption, problem, MsgStyle::IconExclamation);
        return false;
    }
    std::string text;
    try {
        text = MakeJournal(document.GetBondList(), JournalSourceOf(document), format, account);
    } catch (const CTallyvestException& error) {
        Prompt().ErrorBox(error.kind, error.message);
        return false;
    }
    FileCause cause = FileCause::None;
    // `cause` tells why the write failed, so that the message can say it.
    if (!WriteFileAtomically(path, text, cause)) {
        Prompt().MessageBox(ExportFailedCaption, OpenFailureMessage(cause, path.string()), MsgStyle::IconExclamation);
        return false;
    }
    return true;
}

} // namespace tv
