#pragma once

#include "cli/CliSupport.h"
#include "document/TallyvestDoc.h"
#include "platform/Settings.h"

#include <optional>
#include <string>

namespace tv::cli {

// Prints every message box of the open and save flows on stderr as one line "Caption: text"
// (line breaks of the text written as \n) and answers each Yes/No question with a fixed answer,
// printed after it.
class CDocumentPrompt final : public IPrompt {
public:
    explicit CDocumentPrompt(Answer questionAnswer) : m_questionAnswer(questionAnswer) {}
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override;
    Answer ErrorBox(ErrorKind kind, const std::string& text) override;
    std::optional<ErrorKind> failure; // the kind of the last error shown

private:
    Answer m_questionAnswer;
};

// The options of the commands that open an inventory.
struct InventoryOptions {
    CommonOptions common;
    std::string date;           // --date MM/YYYY: pricing date to apply after opening
    std::string answer = "yes"; // --answer yes|no
    void AddTo(CLI::App& command);
};

// Opens a file as the desktop program's Open does, with the current-date notice off, then applies
// --date as the view's pricing-date field does. Returns an exit code, ExitOk when the document
// is ready.
class CInventorySession {
public:
    explicit CInventorySession(InventoryOptions& options);
    ~CInventorySession();
    CInventorySession(const CInventorySession&) = delete;
    CInventorySession& operator=(const CInventorySession&) = delete;

    int Open(const std::string& path);
    CTallyvestDoc& document() { return m_document; }

private:
    int ApplyPricingDate(int month);

    InventoryOptions& m_options;
    CDocumentPrompt m_prompt;
    ProgramSettings m_settings;
    CTallyvestDoc m_document;
};

} // namespace tv::cli
