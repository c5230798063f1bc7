// The journals as the plain-text accounting tools read them: ledger, hledger, bean-check and
// bean-query run on exports of fixture inventories and of the sample inventory, and their figures
// must be ours to the cent.
#include "journal/JournalExport.h"
#include "journal/JournalNames.h"
#include "reports/ReportSelection.h"
#include "tests/journal/JournalFixtures.h"

#include "engine/Amount.h"
#include "engine/BondList.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <utility>

namespace tv {
namespace {

using test::CJournalTables;

struct ToolRun {
    int status = -1;
    std::string output; // stdout and stderr
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ToolRun RunTool(const std::string& command)
{
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool Installed(const char* tool)
{
    return RunTool(std::string("command -v ") + tool).status == 0;
}

long long Cents(double amount)
{
    return std::llround(RoundToCents(amount) * 100.0);
}

// "1,234.56" or "-12.34" to cents.
long long ParseCents(std::string text)
{
    std::erase(text, ',');
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const size_t dot = text.find('.');
    long long cents = std::stoll(text.substr(0, dot)) * 100;
    if (dot != std::string::npos)
        cents += std::stoll((text.substr(dot + 1) + "00").substr(0, 2));
    return negative ? -cents : cents;
}

// The dollar figure of `account` in a ledger or hledger balance report: the line that ends with the
// account's name must hold one "$" amount and nothing else (no bond commodity left unvalued). No
// line means zero. nullopt, with the output in the failure message, when the report says otherwise.
std::optional<long long> LedgerDollars(const std::string& output, const std::string& account)
{
    static const std::regex dollars(R"(^\s*\$(-?[0-9,]+\.[0-9]{2})\s*$)");
    static const std::regex zero(R"(^\s*0\s*$)");
    std::optional<long long> found;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const size_t at = line.rfind("  " + account);
        if (at == std::string::npos || line.compare(at + 2, std::string::npos, account) != 0)
            continue;
        const std::string amount = line.substr(0, at);
        std::smatch match;
        if (found)
            return std::nullopt;
        if (std::regex_match(amount, match, dollars))
            found = ParseCents(match[1]);
        else if (std::regex_match(amount, zero))
            found = 0;
        else
            return std::nullopt;
    }
    return found ? found : std::optional<long long>(0);
}

// The total of a bean-query: its last line must be one USD amount.
std::optional<long long> BeancountDollars(const std::string& output)
{
    static const std::regex usd(R"(^\s*(-?[0-9,]+(\.[0-9]+)?) USD\s*$)");
    std::string last = output;
    while (!last.empty() && (last.back() == '\n' || last.back() == ' '))
        last.pop_back();
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    std::smatch match;
    if (!std::regex_match(last, match, usd))
        return std::nullopt;
    return ParseCents(match[1]);
}

// The sums of a bean-query grouped by year, in its CSV output: a heading, then one "year,amount USD"
// line per year with entries, the amount blank where they add up to nothing (no entries at all:
// "(empty)"). A blank sum is 0. nullopt when a line says otherwise.
std::optional<std::map<int, long long>> BeancountDollarsByYear(const std::string& output)
{
    static const std::regex usd(R"(^([0-9]{4}),\s*((-?[0-9,]+(\.[0-9]+)?) USD)?\s*$)");
    std::map<int, long long> byYear;
    std::istringstream lines(output);
    std::string line;
    bool heading = true;
    while (std::getline(lines, line)) {
        if (std::exchange(heading, false) || line.empty() || line == "(empty)")
            continue;
        std::smatch match;
        if (!std::regex_match(line, match, usd) ||
            !byYear.emplace(std::stoi(match[1]), match[3].matched ? ParseCents(match[3]) : 0).second)
            return std::nullopt;
    }
    return byYear;
}

// Our figures: the value of the active bonds on the pricing date, and the interest of the bonds
// the Bonds Cashed In report lists for each year.
struct Figures {
    long long activeValue = 0;
    std::vector<std::pair<int, long long>> interestByYear;
};

Figures OurFigures(const CTallyvestDoc& document)
{
    Figures figures;
    for (const auto& bond : document.GetBondList())
        if (bond->GetStatus() == BondStatus::Active)
            figures.activeValue += Cents(bond->value);
    std::vector<int> years = ReportYears(document.GetBondList(), "CI");
    years.push_back(1999); // a year in which nothing was cashed
    for (int year : years) {
        CBondList report;
        SelectReportBonds(ReportKind::CashedIn, document.GetBondList(), ReportSelectionInput{year, {}}, report);
        figures.interestByYear.emplace_back(year, std::llround(report.cashedInterest * 100.0));
    }
    return figures;
}

struct ToolCase {
    const char* name;
    std::function<void(CTallyvestDoc&)> fill;
    const char* account;
};

void PrintTo(const ToolCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalTools : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override
    {
        const ToolCase& c = GetParam();
        c.fill(document);
        ASSERT_FALSE(HasFailure());
        figures = OurFigures(document);
        account = c.account ? c.account : DefaultJournalAccount;
    }

    std::string Export(JournalFormat format)
    {
        const std::filesystem::path path =
            fixture.Temporary(format == JournalFormat::Ledger ? "out.ledger" : "out.beancount");
        EXPECT_TRUE(ExportJournal(document, path, format, account));
        return path.string();
    }

    void CheckLedgerTool(const char* tool, const char* valueOption)
    {
        if (!Installed(tool))
            GTEST_SKIP() << tool
                         << " is not installed (scripts/deps.sh installs it); the journal is not checked with it";
        const std::string file = Export(JournalFormat::Ledger);
        const std::string holdings = "Assets:" + account;
        const ToolRun value = RunTool(std::string(tool) + " -f " + Quoted(file) + " balance " + valueOption +
                                      " --flat " + Quoted("^" + holdings));
        ASSERT_EQ(value.status, 0) << value.output;
        EXPECT_EQ(LedgerDollars(value.output, holdings), figures.activeValue) << value.output;
        const std::string income = "Income:" + account + ":Interest";
        for (const auto& [year, interest] : figures.interestByYear) {
            SCOPED_TRACE(year);
            const ToolRun run = RunTool(std::string(tool) + " -f " + Quoted(file) + " balance " + Quoted("^" + income) +
                                        " -p " + std::to_string(year));
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(LedgerDollars(run.output, income), -interest) << run.output;
        }
    }

    test::CJournalTables fixture;
    CTallyvestDoc document;
    Figures figures;
    std::string account;
};

TEST_P(JournalTools, LedgerValuesTheHoldingsAndTheInterestAsWeDo)
{
    CheckLedgerTool("ledger", "--market");
}

TEST_P(JournalTools, HledgerValuesTheHoldingsAndTheInterestAsWeDo)
{
    CheckLedgerTool("hledger", "-V");
}

TEST_P(JournalTools, BeancountAcceptsTheFileAndValuesTheHoldingsAsWeDo)
{
    for (const char* tool : {"bean-check", "bean-query"})
        if (!Installed(tool))
            GTEST_SKIP() << tool
                         << " is not installed (scripts/deps.sh installs it); the journal is not checked with it";
    const std::string file = Export(JournalFormat::Beancount);
    const ToolRun check = RunTool("bean-check " + Quoted(file));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
    const ToolRun query = RunTool("bean-query " + Quoted(file) + " " +
                                  Quoted("SELECT sum(value(position)) WHERE account ~ '^Assets:" + account + "'"));
    ASSERT_EQ(query.status, 0) << query.output;
    if (figures.activeValue == 0)
        EXPECT_EQ(query.output.find("USD"), std::string::npos) << query.output; // an empty sum
    else
        EXPECT_EQ(BeancountDollars(query.output), figures.activeValue) << query.output;
    // Every year's interest from one query.
    const ToolRun run = RunTool("bean-query -f csv " + Quoted(file) + " " +
                                Quoted("SELECT year, sum(position) WHERE account ~ '^Income:" + account +
                                       ":Interest$' GROUP BY year ORDER BY year"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::optional<std::map<int, long long>> byYear = BeancountDollarsByYear(run.output);
    ASSERT_TRUE(byYear) << run.output;
    for (const auto& [year, interest] : figures.interestByYear) {
        SCOPED_TRACE(year);
        const auto found = byYear->find(year);
        if (interest == 0) {
            EXPECT_TRUE(found == byYear->end() || found->second == 0) << run.output; // an empty sum
        } else {
            ASSERT_NE(found, byYear->end()) << run.output;
            EXPECT_EQ(found->second, -interest) << run.output;
        }
    }
}

void OpenSample(CTallyvestDoc& document)
{
    ASSERT_TRUE(document.OnOpenDocument(TALLYVEST_SAMPLE_INVENTORY));
    ASSERT_GT(document.GetBondList().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Inventories, JournalTools,
                         ::testing::Values(ToolCase{"mixed", test::AddMixedBonds, nullptr},
                                           ToolCase{"mixed_renamed", test::AddMixedBonds, "Family:Bonds-2"},
                                           ToolCase{"retired_only", test::AddRetiredBonds, nullptr},
                                           ToolCase{"sample", OpenSample, nullptr}),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
