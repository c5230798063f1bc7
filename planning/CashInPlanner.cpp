#include "planning/CashInPlanner.h"

#include "engine/Amount.h"
#include "engine/CRVManager.h"
#include "engine/SeriesRules.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <numeric>

namespace tv {

namespace {

// Far above any bond's figure; keeps every sum and every product of two figures within 64 bits.
constexpr int64_t CentsLimit = int64_t{1} << 31;

// The search gives up after this many steps (nodes and bound terms). Up to 40 items it is given
// enough to finish on any inventory of bonds (a second at most, and milliseconds as a rule); past
// that the cost is nearly always proven least at once by the relaxation, and the rest of the
// search only looks among plans of that cost for fewer bonds and a smaller total, so it gets a
// few hundredths of a second.
constexpr size_t SmallSize = 40;
constexpr int64_t SmallBudget = 100'000'000;
constexpr int64_t LargeBudget = 5'000'000;
// The pass that picks, among the plans of equal figures, the one whose bonds come first walks the
// bonds one by one, so it runs only up to this many.
constexpr size_t OrderPassLimit = 1024;

int64_t CeilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

// What a plan is judged by, in order.
struct Figures {
    int64_t cost = 0;
    int64_t count = 0;
    int64_t total = 0;
    auto operator<=>(const Figures&) const = default;
};

// Items of the same value and cost are interchangeable, so the search counts how many of each it
// takes; the plan takes those that come first.
struct Group {
    int64_t value = 0;
    int64_t cost = 0;
    std::vector<size_t> members; // item positions, ascending
    int64_t Size() const { return static_cast<int64_t>(members.size()); }
};

class CoverSearch {
public:
    // `groups` in increasing cost per cent of value; every value positive, every cost not negative.
    CoverSearch(const std::vector<Group>& groups, int64_t budget) : m_groups(groups), m_budget(budget)
    {
        const size_t count = groups.size();
        m_suffixValue.assign(count + 1, 0);
        m_suffixMax.assign(count + 1, 0);
        for (size_t g = count; g-- > 0;) {
            m_suffixValue[g] = m_suffixValue[g + 1] + groups[g].value * groups[g].Size();
            m_suffixMax[g] = std::max(m_suffixMax[g + 1], groups[g].value);
        }
    }

    // The fractional relaxation from group `first` on: the least cost of covering `need` when
    // part of an item may be taken, rounded up to the cent. False when the groups cannot cover it.
    bool Relaxation(size_t first, int64_t need, int64_t& cost)
    {
        cost = 0;
        if (m_suffixValue[first] < need)
            return false;
        for (size_t g = first; g < m_groups.size() && need > 0; ++g) {
            ++m_work;
            const Group& group = m_groups[g];
            const int64_t whole = std::min(group.Size(), need / group.value);
            cost += whole * group.cost;
            need -= whole * group.value;
            if (need > 0 && whole < group.Size()) {
                cost += CeilDiv(group.cost * need, group.value);
                need = 0;
            }
        }
        return true;
    }

    // The best counts per group; true when the search was complete.
    bool Run(int64_t need, std::vector<int64_t>& best, Figures& bestFigures)
    {
        const size_t count = m_groups.size();
        std::vector<int64_t> take(count, 0);
        bool haveBest = false;

        // Start from the greedy choice: whole groups in order until the need is covered.
        {
            int64_t left = need;
            Figures figures;
            for (size_t g = 0; g < count && left > 0; ++g) {
                const Group& group = m_groups[g];
                const int64_t k = std::min(group.Size(), CeilDiv(left, group.value));
                take[g] = k;
                figures.cost += k * group.cost;
                figures.count += k;
                figures.total += k * group.value;
                left -= k * group.value;
            }
            if (left > 0)
                return false; // cannot be reached; the caller checks this first
            best = take;
            bestFigures = figures;
            haveBest = true;
            std::fill(take.begin(), take.end(), 0);
        }

        struct Node {
            size_t group;
            int64_t next; // the next count of this group to try; below 0 when all were tried
            int64_t need;
            Figures figures;
        };
        std::vector<Node> stack;
        auto open = [&](size_t group, int64_t left, const Figures& figures) {
            if (group >= count)
                return;
            int64_t relaxed = 0;
            if (!Relaxation(group, left, relaxed))
                return;
            const Figures bound{figures.cost + relaxed, figures.count + CeilDiv(left, m_suffixMax[group]),
                                figures.total + left};
            if (haveBest && !(bound < bestFigures))
                return;
            const Group& g = m_groups[group];
            stack.push_back({group, std::min(g.Size(), CeilDiv(left, g.value)), left, figures});
        };
        open(0, need, {});
        while (!stack.empty()) {
            if (++m_work > m_budget)
                return false;
            Node& node = stack.back();
            if (node.next < 0) {
                take[node.group] = 0;
                stack.pop_back();
                continue;
            }
            const int64_t k = node.next--;
            const Group& group = m_groups[node.group];
            take[node.group] = k;
            const Figures figures{node.figures.cost + k * group.cost, node.figures.count + k,
                                  node.figures.total + k * group.value};
            const int64_t left = node.need - k * group.value;
            if (left <= 0) {
                if (figures < bestFigures) {
                    bestFigures = figures;
                    best = take;
                }
                continue;
            }
            open(node.group + 1, left, figures); // may move `node`
        }
        return true;
    }

    int64_t& work() { return m_work; }

private:
    const std::vector<Group>& m_groups;
    std::vector<int64_t> m_suffixValue; // value of every item from this group on
    std::vector<int64_t> m_suffixMax;   // the largest value from this group on
    int64_t m_budget;
    int64_t m_work = 0;
};

// Among the choices whose figures equal `target` (the best there is), the one whose items come
// first: the items are tried in their own order, each taken before it is left out, so the first
// choice found is that one. Items of a group are taken from its first member on, which is where
// that choice takes them. False when the work ran out.
class OrderSearch {
public:
    OrderSearch(const std::vector<Group>& groups, std::vector<size_t> itemGroup, const Figures& target, int64_t& work,
                int64_t budget)
        : m_groups(groups), m_itemGroup(std::move(itemGroup)), m_target(target), m_work(work), m_budget(budget),
          m_taken(groups.size(), 0), m_closed(groups.size(), false)
    {
    }

    bool Run(int64_t need, std::vector<size_t>& chosen)
    {
        m_chosen.clear();
        m_found = false;
        Visit(0, need, {});
        if (m_found)
            chosen = m_result;
        return m_found;
    }

private:
    // The least cost and the fewest items that could still cover `need` from what is left.
    bool Bound(int64_t need, int64_t& cost, int64_t& count)
    {
        cost = 0;
        int64_t largest = 0;
        int64_t left = need;
        for (size_t g = 0; g < m_groups.size(); ++g) {
            ++m_work;
            if (m_closed[g])
                continue;
            const Group& group = m_groups[g];
            const int64_t open = group.Size() - m_taken[g];
            if (open <= 0)
                continue;
            largest = std::max(largest, group.value);
            if (left <= 0)
                continue;
            const int64_t whole = std::min(open, left / group.value);
            cost += whole * group.cost;
            left -= whole * group.value;
            if (left > 0 && whole < open) {
                cost += CeilDiv(group.cost * left, group.value);
                left = 0;
            }
        }
        if (left > 0)
            return false;
        count = CeilDiv(need, largest);
        return true;
    }

    void Visit(size_t item, int64_t need, const Figures& figures)
    {
        if (m_found || m_work > m_budget)
            return;
        if (figures.cost > m_target.cost || figures.count > m_target.count || figures.total > m_target.total)
            return;
        if (need <= 0) {
            if (figures == m_target) {
                m_found = true;
                m_result = m_chosen;
            }
            return;
        }
        if (item >= m_itemGroup.size())
            return;
        int64_t cost = 0, count = 0;
        if (!Bound(need, cost, count) || figures.cost + cost > m_target.cost ||
            figures.count + count > m_target.count || figures.total + need > m_target.total)
            return;
        const size_t g = m_itemGroup[item];
        const Group& group = m_groups[g];
        if (!m_closed[g]) {
            ++m_taken[g];
            m_chosen.push_back(item);
            Visit(item + 1, need - group.value,
                  {figures.cost + group.cost, figures.count + 1, figures.total + group.value});
            m_chosen.pop_back();
            --m_taken[g];
        }
        const bool wasClosed = m_closed[g];
        m_closed[g] = true; // later members of the group are left out too
        Visit(item + 1, need, figures);
        m_closed[g] = wasClosed;
    }

    const std::vector<Group>& m_groups;
    std::vector<size_t> m_itemGroup; // the group of each item, in item order
    Figures m_target;
    int64_t& m_work;
    int64_t m_budget;
    std::vector<int64_t> m_taken;
    std::vector<bool> m_closed;
    std::vector<size_t> m_chosen; // positions in m_itemGroup
    std::vector<size_t> m_result;
    bool m_found = false;
};

} // namespace

int64_t AmountToCents(double amount)
{
    const double rounded = RoundToCents(amount);
    return std::isfinite(rounded) ? std::llround(std::clamp(rounded * 100.0, -4e18, 4e18)) : 0;
}

double CentsToAmount(int64_t cents)
{
    return static_cast<double>(cents) / 100.0;
}

CCashInSolution SolveCashIn(std::span<const CCashInItem> items, int64_t raise)
{
    CCashInSolution solution;
    std::vector<size_t> forced;
    std::vector<size_t> open; // positions of the items the search chooses among
    int64_t forcedValue = 0, forcedCost = 0, openValue = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const int64_t value = std::clamp(items[i].value, -CentsLimit, CentsLimit);
        const int64_t cost = std::clamp(items[i].cost, -CentsLimit, CentsLimit);
        if (value <= 0)
            continue;
        if (cost < 0) {
            forced.push_back(i);
            forcedValue += value;
            forcedCost += cost;
        } else {
            open.push_back(i);
            openValue += value;
        }
    }
    solution.reachable = forcedValue + openValue >= raise;
    if (!solution.reachable)
        return solution;
    const int64_t need = raise - forcedValue;
    if (need <= 0) {
        solution.chosen = forced;
        solution.exact = true;
        solution.lowerBound = forcedCost;
        return solution;
    }

    // Group the open items by value and cost, then order the groups by cost per cent of value,
    // the larger value first, then the group whose first item comes first.
    std::vector<Group> groups;
    {
        std::vector<size_t> order = open;
        auto figures = [&](size_t i) {
            return std::pair{std::clamp(items[i].value, -CentsLimit, CentsLimit),
                             std::clamp(items[i].cost, -CentsLimit, CentsLimit)};
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return figures(a) < figures(b); });
        for (size_t i : order) {
            const auto [value, cost] = figures(i);
            if (groups.empty() || groups.back().value != value || groups.back().cost != cost)
                groups.push_back({value, cost, {}});
            groups.back().members.push_back(i);
        }
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            const int64_t left = a.cost * b.value, right = b.cost * a.value;
            if (left != right)
                return left < right;
            if (a.value != b.value)
                return a.value > b.value;
            return a.members.front() < b.members.front();
        });
    }

    const int64_t budget = open.size() <= SmallSize ? SmallBudget : LargeBudget;
    CoverSearch search(groups, budget);
    int64_t relaxed = 0;
    search.Relaxation(0, need, relaxed);
    std::vector<int64_t> take;
    Figures best;
    const bool complete = search.Run(need, take, best);
    solution.lowerBound = forcedCost + (complete ? best.cost : relaxed);
    solution.exact = complete || best.cost == relaxed;

    std::vector<size_t> chosen = forced;
    bool ordered = false;
    if (complete && open.size() <= OrderPassLimit) {
        std::vector<size_t> groupOf(items.size(), 0);
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i : groups[g].members)
                groupOf[i] = g;
        std::vector<size_t> itemGroup;
        itemGroup.reserve(open.size());
        for (size_t i : open)
            itemGroup.push_back(groupOf[i]);
        OrderSearch order(groups, std::move(itemGroup), best, search.work(), budget);
        std::vector<size_t> picked;
        if (order.Run(need, picked)) {
            for (size_t position : picked)
                chosen.push_back(open[position]);
            ordered = true;
        }
    }
    if (!ordered)
        for (size_t g = 0; g < groups.size(); ++g)
            for (int64_t k = 0; k < take[g]; ++k)
                chosen.push_back(groups[g].members[static_cast<size_t>(k)]);
    std::sort(chosen.begin(), chosen.end());
    solution.chosen = std::move(chosen);
    return solution;
}

namespace {

std::string WithoutStars(std::string note)
{
    note.erase(std::remove(note.begin(), note.end(), '*'), note.end());
    return note;
}

// What the bond priced for `month` as `priced` earns from then until `horizonEnd`: an accrual
// bond's growth in value, a current-income bond's interest payments, nothing once it stopped
// earning.
int64_t InterestGivenUp(const CBond& bond, const CBond& priced, int32_t month, int32_t horizonEnd)
{
    const int32_t stops = priced.finalMaturityDate;
    if (stops < 0)
        return 0; // the tables do not price it
    const int32_t end = std::min(horizonEnd, stops);
    std::string errorText;
    if (priced.IsCurrentIncome()) {
        // Interest is paid every six months from the issue month, at the rate of the period that
        // ends with the payment; the payment at final maturity is the last.
        int64_t paid = 0;
        for (int32_t payment = month + 1; payment <= end; ++payment) {
            if ((payment - bond.issueDate) % 6 != 0)
                continue;
            CBond period;
            const int32_t periodStart = std::max(payment - 6, month);
            if (!period.Reprice(bond, periodStart, errorText) || period.rate < 0)
                continue;
            paid += AmountToCents(static_cast<double>(bond.denomination) * period.rate / 200.0);
        }
        return paid;
    }
    // The last month up to the end that the tables price.
    for (int32_t last = end; last > month; --last) {
        CBond later;
        if (later.Reprice(bond, last, errorText) && later.finalMaturityDate >= 0)
            return AmountToCents(later.value) - AmountToCents(priced.value);
    }
    return 0;
}

// Takes candidates in `order` until they reach the amount (all of them when they cannot).
CPlanAlternative Alternative(const char* name, const std::vector<CPlanBond>& candidates, std::vector<size_t> order,
                             int64_t raise)
{
    CPlanAlternative alternative;
    alternative.name = name;
    for (size_t i : order) {
        if (alternative.total >= raise)
            break;
        if (candidates[i].value <= 0)
            continue;
        alternative.chosen.push_back(i);
        alternative.total += candidates[i].value;
        alternative.interestGivenUp += candidates[i].interestGivenUp;
    }
    std::sort(alternative.chosen.begin(), alternative.chosen.end());
    return alternative;
}

} // namespace

bool PlanCashIn(const CBondList& bonds, const CCashInRequest& request, CCashInPlan& plan, std::string& errorText)
{
    plan = {};
    plan.month = request.month;
    plan.raise = request.raise;
    if (!CheckDate(BondStatus::Active, request.month, -1, errorText))
        return false;
    const int32_t month = request.month;
    const int32_t lastMonth = CCRVManager::Instance().GetLastMonth();
    plan.horizonEnd = std::min(month + 12, lastMonth);
    plan.horizonShort = plan.horizonEnd < month + 12;

    std::vector<int32_t> locked = request.lockedRows;
    std::sort(locked.begin(), locked.end());
    int32_t row = -1;
    for (const auto& bond : bonds) {
        ++row;
        if (bond->GetStatus() != BondStatus::Active || bond->issueDate > month ||
            std::binary_search(locked.begin(), locked.end(), row))
            continue;
        CBond priced;
        std::string refused;
        if (!priced.Reprice(*bond, month, refused))
            continue; // a bond repricing refuses keeps the figures of another month
        const std::string note = WithoutStars(priced.note);
        if (note == "NE" || note == "NI")
            continue;
        CPlanBond candidate;
        candidate.row = row;
        candidate.series = priced.series;
        candidate.denomination = priced.denomination;
        candidate.serialNumber = priced.serialNumber;
        candidate.issueDate = priced.issueDate;
        candidate.value = AmountToCents(priced.value);
        candidate.interest =
            (priced.IsCurrentIncome() ? 0 : AmountToCents(priced.interest)) + AmountToCents(priced.deferredInterest);
        candidate.interestGivenUp = InterestGivenUp(*bond, priced, month, plan.horizonEnd);
        plan.candidates.push_back(std::move(candidate));
    }

    std::vector<CCashInItem> items;
    items.reserve(plan.candidates.size());
    for (const CPlanBond& candidate : plan.candidates) {
        items.push_back({candidate.value, candidate.interestGivenUp});
        if (candidate.value > 0)
            plan.most += candidate.value;
    }
    const CCashInSolution solution = SolveCashIn(items, request.raise);
    plan.reachable = solution.reachable;
    plan.chosen = solution.chosen;
    for (size_t i : plan.chosen) {
        plan.total += plan.candidates[i].value;
        plan.interestGivenUp += plan.candidates[i].interestGivenUp;
        plan.taxableInterest += plan.candidates[i].interest;
    }
    plan.surplus = plan.reachable ? plan.total - plan.raise : 0;
    plan.lowerBound = solution.lowerBound;
    plan.exact = solution.reachable && solution.exact && plan.lowerBound == plan.interestGivenUp;

    std::vector<size_t> order(plan.candidates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<size_t> oldest = order;
    std::stable_sort(oldest.begin(), oldest.end(),
                     [&](size_t a, size_t b) { return plan.candidates[a].issueDate < plan.candidates[b].issueDate; });
    std::vector<size_t> largest = order;
    std::stable_sort(largest.begin(), largest.end(),
                     [&](size_t a, size_t b) { return plan.candidates[a].value > plan.candidates[b].value; });
    plan.alternatives.push_back(Alternative(OldestFirstName, plan.candidates, std::move(oldest), request.raise));
    plan.alternatives.push_back(Alternative(FewestBondsName, plan.candidates, std::move(largest), request.raise));
    return true;
}

} // namespace tv
