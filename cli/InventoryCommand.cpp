#include "cli/InventoryCommand.h"

#include "engine/CRVManager.h"
#include "engine/Month.h"

#include <iostream>

namespace tv::cli {

Answer CDocumentPrompt::ErrorBox(ErrorKind kind, const std::string& text)
{
    failure = kind;
    return IPrompt::ErrorBox(kind, text);
}

Answer CDocumentPrompt::MessageBox(const std::string& caption, const std::string& text, unsigned style)
{
    std::string line = caption + ": ";
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    const unsigned buttons = style & MsgStyle::ButtonMask;
    Answer answer = Answer::Ok;
    if (buttons == MsgStyle::YesNo || buttons == MsgStyle::YesNoCancel) {
        answer = m_questionAnswer;
        line += answer == Answer::Yes ? " [Yes]" : " [No]";
    }
    std::cerr << line << '\n';
    return answer;
}

void InventoryOptions::AddTo(CLI::App& command)
{
    command.add_option("--date", date, "Pricing date MM/YYYY to apply after opening, as the view's field does");
    command.add_option("--answer", answer, "Answer to every Yes/No question: yes (default) or no")
        ->check(CLI::IsMember({"yes", "no"}, CLI::ignore_case));
    common.AddTo(command);
}

CInventorySession::CInventorySession(InventoryOptions& options)
    : m_options(options), m_prompt(options.answer == "no" || options.answer == "NO" ? Answer::No : Answer::Yes)
{
    m_settings.showCurrentDateNotice = "NO";
    SetPrompt(&m_prompt);
    SetSettings(&m_settings);
}

CInventorySession::~CInventorySession()
{
    SetSettings(nullptr);
    SetPrompt(nullptr);
}

int CInventorySession::Open(const std::string& path)
{
    m_options.common.Apply();
    // A month text the field cannot read is a usage error; any month it can read goes to the
    // field's own check, which refuses those the tables cannot price.
    const int dateMonth = m_options.date.empty() ? -1 : TextToMonth(m_options.date);
    if (!m_options.date.empty() && dateMonth == -1)
        throw UsageError{"--date: expected a month MM/YYYY, got '" + m_options.date + "'"};
    CCRVManager::Instance();
    if (m_prompt.failure)
        return ExitCodeFor(*m_prompt.failure);
    const bool opened = m_document.OnOpenDocument(path);
    if (m_prompt.failure)
        return ExitCodeFor(*m_prompt.failure);
    if (!opened)
        return ExitRefused;
    return m_options.date.empty() ? ExitOk : ApplyPricingDate(dateMonth);
}

// The view's pricing-date field: an unchanged month does nothing; a month the tables cannot
// price is refused with the bond record's date message; any other is stored and every bond
// repriced as from the view.
int CInventorySession::ApplyPricingDate(int month)
{
    std::string errorText;
    const CTallyvestDoc::PricingChange change = m_document.SetPricingDate(month, errorText);
    if (change == CTallyvestDoc::PricingChange::Refused) {
        Prompt().MessageBox("Invalid Redemption Date", errorText, MsgStyle::IconExclamation);
        return ExitRefused;
    }
    if (m_prompt.failure)
        return ExitCodeFor(*m_prompt.failure);
    // The refused bonds keep their figures; like the window, the command goes on after the message.
    if (change == CTallyvestDoc::PricingChange::Repriced && !errorText.empty())
        Prompt().MessageBox("Inventory Update Failed", "Unable to update inventory - " + errorText, MsgStyle::IconStop);
    return ExitOk;
}

} // namespace tv::cli
