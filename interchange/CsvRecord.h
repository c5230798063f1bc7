#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace tv {

class CImportQuestions;
class IImportTarget;

// What became of one record of the comma-separated layout.
enum class CsvRecordResult {
    Added,    // its bond was added
    Skipped,  // an empty record or the header
    Declined, // the inventory holds its serial number already and the user chose to leave it out
    Refused,  // its bond was left out and the user chose to go on
    Stopped,  // its bond was left out and the user chose to stop
};

// Checks one record of the comma-separated layout (fields by column position; missing trailing
// ones read as empty) and adds its bond, asking through `questions` about a bad one with the
// record's number `line`. A record of one field is skipped when `singleField` is set.
CsvRecordResult ImportCsvRecord(const std::vector<std::string>& fields, bool singleField, long long line,
                                IImportTarget& target, CImportQuestions& questions);

// Tells the user that the comma-separated text broke off in a bad record: the reader's message
// and the number of the record it could not read.
void ShowCsvFormatError(const char* readerMessage, long long failedLine);

// One record of the comma-separated layout as read: its fields by column position, whether it
// held a single field, and its number. The handler returns false to stop the reading.
using CsvRecordHandler = std::function<bool(const std::vector<std::string>& fields, bool singleField, long long line)>;

// How a reading of records ended: at the end of the text or where the handler stopped it, or in a
// record the reader could not read (a format error).
struct CsvReadEnd {
    bool formatError = false;
    const char* readerMessage = ""; // what was wrong with the record, for a format error
    long long failedLine = 0;       // the number of the record that could not be read
};

// Reads the records of `in` in the comma-separated layout and hands each to `handle` until it
// returns false or the text ends. The caller tells the user about a format error.
CsvReadEnd ReadCsvRecords(std::istream& in, const CsvRecordHandler& handle);

} // namespace tv
