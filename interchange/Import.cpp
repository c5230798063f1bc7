/*
 * Sends a chosen file to the CSV or Quotewell reader according to the end of its name, and turns
 * each failure into a prompt message. ImportFile classifies the path. RunCsv or RunHtml then opens
 * the file and passes the stream, or the whole page text, to the reader. Any exception thrown by a
 * reader ends as Failed, after a message.
 */
#include "interchange/Import.h"

#include "engine/TallyvestException.h"
#include "interchange/ImportFields.h"
#include "interchange/ImportQuestions.h"
#include "platform/Prompt.h"

#include <fstream>
#include <iterator>
#include <new>

namespace tv {

namespace {

bool EndsWith(const std::string& text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

ImportOutcome Fail(const char* message)
{
    Prompt().MessageBox(ImportFailedCaption, message, MsgStyle::IconStop);
    return ImportOutcome::Failed;
}

ImportOutcome RunCsv(const std::filesystem::path& path, IImportTarget& target)
{
    std::ifstream in(path, std::ios::in | std::ios::binary);
    // A directory counts as a file that cannot be opened: the outcome is NotStarted and nothing
    // reaches the target.
    if (!in.is_open() || std::filesystem::is_directory(path)) {
        Prompt().MessageBox(ImportFailedCaption, "Unable to open Comma Separated Values file.", MsgStyle::IconStop);
        return ImportOutcome::NotStarted;
    }
    return ImportCsv(in, target);
}

ImportOutcome RunHtml(const std::filesystem::path& path, IImportTarget& target)
{
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open() || std::filesystem::is_directory(path)) {
        Prompt().MessageBox(ImportFailedCaption, "Unable to open Quotewell file.", MsgStyle::IconStop);
        return ImportOutcome::NotStarted;
    }
    // The whole file is read into memory and closed before parsing, because the page reader takes
    // a single string view.
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    return ImportQuotewellPage(page, target);
}

} // namespace

ImportType ImportTypeForPath(const std::string& path)
{
    // Only ASCII letters are lowered, so "BONDS.CSV" is classified as "bonds.csv".
    const std::string lower = [&] {
        std::string text = path;
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }();
    // Only the last three letters are checked: "bonds.htm" goes to the HTML reader, while
    // "bonds.html" ends in "tml" and is Invalid.
    if (EndsWith(lower, "htm"))
        return ImportType::Html;
    if (EndsWith(lower, "csv"))
        return ImportType::Csv;
    return ImportType::Invalid;
}

ImportOutcome ImportFile(const std::filesystem::path& path, IImportTarget& target)
{
    const ImportType type = ImportTypeForPath(path.string());
    if (type == ImportType::Invalid) {
        Prompt().MessageBox(ImportFailedCaption, "Invalid file format.", MsgStyle::IconStop);
        return ImportOutcome::NotStarted;
    }
    try {
        // Bonds added before an exception stay in the target. A program exception is caught ahead
        // of the generic handler, so its own kind and message are shown instead of the generic
        // text.
        return type == ImportType::Csv ? RunCsv(path, target) : RunHtml(path, target);
    } catch (const CTallyvestException& error) {
        // An environment failure, such as a table file that cannot be read, explains itself.
        Prompt().ErrorBox(error.kind, error.message);
        return ImportOutcome::Failed;
    } catch (const std::exception&) {
        return Fail(type == ImportType::Csv
                        ? "An unspecified error occurred while attempting to import Comma Separated Values file."
                        : "An unspecified error occurred while attempting to import HTML file.");
    }
}

} // namespace tv
