#include "ui/inventory/LegendBar.h"

#include "engine/Bond.h"
#include "engine/Month.h"

#include <QLabel>
#include <QToolButton>

#include <array>

namespace tv::ui {

namespace {

const std::array<const char*, CLegendBar::LastEntry + 1> kEntries = {
    "<-- Click here to view note descriptions",
    "CI - bond was Cashed In",
    "EX - bond was EXchanged for an RR bond",
    "ME - bond is Matured and Exchangeable for an RR bond",
    "MN - bond is Matured and Not exchangeable for an RR bond",
    "NE - bond is Not yet Eligible for payment (it was issued before February 2003 and is less than 6 months old)",
    "NE - bond is Not yet Eligible for payment (it was issued in or after February 2003 and is less than 12 months "
    "old)",
    "NI - bond has Not yet been Issued",
    "P5 - bond is a Series V or MM, was issued in or after May 1997 and includes a 3-month-interest Penalty until the "
    "bond is 5 years old",
    "* - bond is a Series V or MM, was issued in or after January 1990 and may be tax exempt if used for "
    "post-secondary education",
    "(CI) - bond was Cashed In but is being priced on a date prior to cashed date",
    "(EX) - bond was EXchanged for an RR bond but is being priced on a date prior to exchanged date",
    "MA - bond is MAtured and not earning interest",
};

QToolButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    // Reachable from the keyboard and named by what it does, not by its arrow.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(false);
    button->setFixedWidth(22);
    return button;
}

} // namespace

CLegendBar::CLegendBar(QWidget* parent) : QToolBar(tr("Note Descriptions"), parent)
{
    setObjectName("LegendBar");
    setMovable(true);
    setFloatable(false);
    m_previous = MakeButton("<", tr("Previous note description"), this);
    m_next = MakeButton(">", tr("Next note description"), this);
    m_text = new QLabel(this);
    m_text->setObjectName("LegendText");
    // On a row of its own the longest description fits a main window of some 800 pixels; the
    // tooltip shows it whole on a narrower one.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAccessibleName(tr("Note description"));
    addWidget(m_previous);
    addWidget(m_next);
    addWidget(m_text);
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (m_entry > 0)
            SetEntry(m_entry - 1);
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_entry < LastEntry)
            SetEntry(m_entry + 1);
    });
    SetEntry(0);
}

QString CLegendBar::EntryText(int entry)
{
    return QString::fromLatin1(kEntries[std::clamp(entry, 0, LastEntry)]);
}

int CLegendBar::EntryOf(const CBond& bond)
{
    std::string note = bond.GetNote();
    if (note.size() > 1 && note.back() == '*')
        note.pop_back();
    if (bond.GetNote() == "*")
        return 9;
    if (note == "CI")
        return 1;
    if (note == "EX")
        return 2;
    if (note == "ME")
        return 3;
    if (note == "MN")
        return 4;
    if (note == "NE")
        return bond.issueDate < Months::Feb2003 ? 5 : 6;
    if (note == "NI")
        return 7;
    if (note == "P5")
        return 8;
    if (bond.GetNote() == "(CI)")
        return 10;
    if (bond.GetNote() == "(EX)")
        return 11;
    if (note == "MA")
        return 12;
    return 0;
}

void CLegendBar::SetEntry(int entry)
{
    m_entry = std::clamp(entry, 0, LastEntry);
    m_text->setText(EntryText(m_entry));
    m_text->setToolTip(EntryText(m_entry));
    // The first entry points at the buttons; read out, it says what they do. Every change reaches
    // assistive technology as a new description of the text and of both buttons, so a screen
    // reader on a button hears the entry it stepped to.
    const QString spoken = m_entry == 0 ? tr("Use the previous and next note description buttons to view note "
                                             "descriptions")
                                        : EntryText(m_entry);
    m_text->setAccessibleDescription(spoken);
    m_previous->setAccessibleDescription(spoken);
    m_next->setAccessibleDescription(spoken);
}

QString CLegendBar::Text() const
{
    return m_text->text();
}

} // namespace tv::ui
