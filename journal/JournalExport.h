#pragma once

#include "journal/JournalWriter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class CTallyvestDoc;

// The journal syntax a file name asks for: ".ledger" or ".beancount", in any case; none otherwise.
std::optional<JournalFormat> JournalFormatOf(const std::filesystem::path& path);
// The path with ".ledger" or ".beancount" added unless it already ends in that one (in any case);
// after a final "." just the letters.
std::filesystem::path WithJournalExtension(const std::filesystem::path& path, JournalFormat format);

// Whether the installed tables are illustrative sample data. Every table set this build can hold is
// written by tvxcrv from its sample schedule, and the files carry no mark that says otherwise.
bool TablesAreSampleData();

// What the header of a journal of `document` names.
JournalSource JournalSourceOf(const CTallyvestDoc& document);

// The journal export of an inventory: its bonds written to `path` in `format` with `account` in
// the account names. The file is written beside its final name and renamed over it only when
// complete; the inventory is left as it was. Failures (an account name the syntax cannot hold, a
// file that cannot be written, a table that cannot be read) are shown through the prompt, captioned
// "Export Failed"; false then.
bool ExportJournal(const CTallyvestDoc& document, const std::filesystem::path& path, JournalFormat format,
                   std::string_view account);

} // namespace tv
