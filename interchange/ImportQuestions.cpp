/*
 * Holds the state of one import's questions. Continue asks after each bad bond and records whether
 * the user went on or stopped; Finish reads those flags to choose the closing outcome and message.
 */
#include "interchange/ImportQuestions.h"

#include "platform/Prompt.h"

namespace tv {

// No sets cancelled and returns false; Yes sets errors, so Finish later reports an incomplete
// import.
bool CImportQuestions::Continue(const std::string& text)
{
    const bool paste = m_source == ImportSource::Paste;
    if (Prompt().MessageBox(paste ? "Paste Error" : "Import Error", text + ".  Do you want to continue?",
                            MsgStyle::YesNo) == Answer::No) {
        cancelled = true;
        if (!paste)
            Prompt().MessageBox(ImportFailedCaption, "Import cancelled by user.", MsgStyle::Ok);
        return false;
    }
    errors = true;
    return true;
}

ImportOutcome CImportQuestions::Finish()
{
    // Cancellation takes precedence over errors, and Finish shows no closing message in that case.
    if (cancelled)
        return ImportOutcome::Cancelled;
    if (errors) {
        Prompt().MessageBox("Import Incomplete",
                            "One or more errors occurred during the import.  Please check your data carefully.",
                            MsgStyle::IconInformation);
        return ImportOutcome::WithErrors;
    }
    Prompt().MessageBox("Check Results",
                        "Please be sure to verify your inventory and account for each bond that was imported.",
                        MsgStyle::IconInformation);
    return ImportOutcome::Completed;
}

} // namespace tv
