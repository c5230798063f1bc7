#pragma once

#include "engine/Bond.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace tv::cli {

// Exit codes other programs rely on.
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;     // the engine refused the input (the message is on stderr)
constexpr int ExitTables = 2;      // a table or inventory file could not be read
constexpr int ExitUnreachable = 3; // tvx plan: the held bonds cannot raise the amount asked for
constexpr int ExitUsage = 64;      // bad arguments
constexpr int ExitFailure = 70;    // the program itself failed, for example it ran out of memory

// The exit code of a command that ends on an error of the core.
int ExitCodeFor(ErrorKind kind);

// Thrown by a command that wants to end with a usage error.
struct UsageError {
    std::string message;
};

// Options every command understands.
struct CommonOptions {
    std::string tables; // program directory holding the tables
    std::string today;  // MM/YYYY, the current month for validation
    void AddTo(CLI::App& command);
    // Installs the table directory and the clock; throws UsageError on a bad --today.
    void Apply();

private:
    std::unique_ptr<CFixedClock> m_clock;
};

// Prints message boxes on stderr as "caption: text" and remembers the kind of the last error.
class CCliPrompt final : public IPrompt {
public:
    explicit CCliPrompt(Answer questionAnswer = Answer::Yes) : m_questionAnswer(questionAnswer) {}
    Answer MessageBox(const std::string& caption, const std::string& text, unsigned style) override;
    Answer ErrorBox(ErrorKind kind, const std::string& text) override;
    std::optional<ErrorKind> failure;

private:
    Answer m_questionAnswer;
};

// A month argument "MM/YYYY" as the engine reads it (-1 when unreadable).
int ParseMonthArgument(const std::string& text);
// A month argument that must be valid; throws UsageError naming the option otherwise.
int RequireMonthArgument(const std::string& text, const char* option);

// A stored text as a JSON string, always well-formed UTF-8 (see StoredTextToUtf8).
std::string JsonString(const std::string& text);
// The record's fields as JSON members, without the braces: month fields as indexes, amounts and
// percentages as numbers rounded to the cent as the program shows them.
void WriteBondJsonFields(std::ostream& out, const CBond& bond);
std::string JsonNumber(double value);
// An amount (or a percentage) rounded to the cent as every displayed figure is; null when not finite.
std::string JsonAmount(double value);

// A subcommand: its registration adds the options and returns the action to run after parsing.
using Action = std::function<int()>;
void RegisterPrice(CLI::App& app, Action& action);
void RegisterShow(CLI::App& app, Action& action);
void RegisterConvert(CLI::App& app, Action& action);
void RegisterImport(CLI::App& app, Action& action);
void RegisterExport(CLI::App& app, Action& action);
void RegisterReport(CLI::App& app, Action& action);
void RegisterHistory(CLI::App& app, Action& action);
void RegisterPlan(CLI::App& app, Action& action);
void RegisterCalendar(CLI::App& app, Action& action);
void RegisterTables(CLI::App& app, Action& action);

} // namespace tv::cli
