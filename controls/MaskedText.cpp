/*
 * Holds a masked field's content as two parallel rows of equal length: m_positions records what
 * the mask allows at each index and m_chars what is shown there. SetMask builds both, and every
 * edit after it (SetText, Put, Remove, Spread, Clear) changes only input positions, each new
 * character passing through Fit. Literals keep the locale's shown separator in m_chars, while
 * MaskText restores the mask's own character.
 */
#include "controls/MaskedText.h"

#include <QLocale>

namespace tv::ui {

namespace {

bool IsInputKind(QChar c)
{
    // Any other mask character is a literal.
    return c == '#' || c == 'A' || c == '?' || c == '>' || c == '<' || c == '&';
}

} // namespace

MaskSeparators MaskSeparators::FromLocale()
{
    MaskSeparators separators;
    // A default-constructed QLocale, so whatever default the program has set.
    const QLocale locale; // the system's unless the program chose another
    if (!locale.decimalPoint().isEmpty())
        separators.decimal = locale.decimalPoint().at(0);
    if (!locale.groupSeparator().isEmpty())
        separators.thousands = locale.groupSeparator().at(0);
    // The date separator is the first character of the short date format that is no field letter.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : format) {
        // The quote is skipped because it encloses literal text in Qt date formats; "dd.MM.yyyy"
        // gives '.', "M/d/yy" gives '/'.
        if (!c.isLetter() && !c.isSpace() && c != '\'') {
            separators.date = c;
            break;
        }
    }
    const QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : timeFormat) {
        if (!c.isLetter() && !c.isSpace() && c != '\'') {
            separators.time = c;
            break;
        }
    }
    return separators;
}

void CMaskedText::SetMask(const QString& mask, const MaskSeparators& separators)
{
    m_positions.clear();
    m_chars.clear();
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        Position position;
        // A backslash makes the next character a plain literal, shown without locale mapping; a
        // backslash at the very end stays a literal backslash.
        if (c == '\\' && i + 1 < mask.size()) {
            c = mask.at(++i);
            position.literal = c;
        } else if (IsInputKind(c)) {
            position.input = true;
            position.kind = c;
            c = Prompt;
        } else {
            position.literal = c;
            // Only the display changes: with a date separator '.', the mask "##/####" shows "  .
            // " while the position still records '/'.
            if (c == '.')
                c = separators.decimal;
            else if (c == ',')
                c = separators.thousands;
            else if (c == ':')
                c = separators.time;
            else if (c == '/')
                c = separators.date;
        }
        m_positions.push_back(position);
        m_chars.append(c);
    }
}

QString CMaskedText::MaskText() const
{
    QString text = m_chars;
    for (int i = 0; i < Length(); ++i)
        if (!m_positions[i].input)
            text[i] = m_positions[i].literal;
    return text;
}

void CMaskedText::Clear()
{
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].input)
            m_chars[i] = Prompt;
}

bool CMaskedText::IsEmpty() const
{
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].input && m_chars[i] != Prompt)
            return false;
    return true;
}

void CMaskedText::SetText(const QString& text)
{
    Clear();
    int i = 0;
    for (int pos = 0; pos < Length() && i < text.size(); ++pos) {
        if (!m_positions[pos].input) {
            // A literal is consumed only when the text holds it there, so "122024" fills "##/####"
            // as "12/2024" just as "12/2024" does.
            if (text.at(i) == m_chars[pos] || text.at(i) == m_positions[pos].literal)
                ++i;
            continue;
        }
        // A character that does not fit is still consumed and leaves the prompt.
        const QChar fitted = Fit(pos, text.at(i++));
        m_chars[pos] = fitted.isNull() ? Prompt : fitted;
    }
}

bool CMaskedText::IsInput(int pos) const
{
    return pos >= 0 && pos < Length() && m_positions[pos].input;
}

int CMaskedText::NextInput(int pos) const
{
    for (int i = std::max(pos, 0); i < Length(); ++i)
        if (m_positions[i].input)
            return i;
    return Length();
}

int CMaskedText::PrevInput(int pos) const
{
    // Clamping lets a pos beyond the end search from the last position.
    for (int i = std::min(pos, Length()) - 1; i >= 0; --i)
        if (m_positions[i].input)
            return i;
    return -1;
}

int CMaskedText::FirstEmptyAtOrAfter(int pos) const
{
    for (int i = NextInput(pos); i < Length(); i = NextInput(i + 1))
        if (m_chars[i] == Prompt)
            return i;
    return Length();
}

QChar CMaskedText::Fit(int pos, QChar ch) const
{
    if (!IsInput(pos))
        return {};
    // "#" and "A" take ASCII only; "?", ">" and "<" take any letter.
    const bool ascii = ch.unicode() < 128;
    switch (m_positions[pos].kind.toLatin1()) {
    case '#':
        return ascii && ch.isDigit() ? ch : QChar();
    case 'A':
        return ascii && ch.isLetterOrNumber() ? ch : QChar();
    case '?':
        return ch.isLetter() ? ch : QChar();
    case '>':
        return ch.isLetter() ? ch.toUpper() : QChar();
    case '<':
        return ch.isLetter() ? ch.toLower() : QChar();
    case '&':
        // Printable ASCII, space included.
        return ch.unicode() >= 32 && ch.unicode() <= 126 ? ch : QChar();
    default:
        return {};
    }
}

bool CMaskedText::Put(int pos, QChar ch, bool insertMode)
{
    const QChar fitted = Fit(pos, ch);
    if (fitted.isNull())
        return false;
    if (insertMode) {
        // Walk the input positions from the end, each taking its predecessor's character.
        int to = PrevInput(Length());
        while (to > pos) {
            const int from = PrevInput(to);
            m_chars[to] = m_chars[from];
            to = from;
        }
    }
    m_chars[pos] = fitted;
    return true;
}

void CMaskedText::Remove(int from, int to)
{
    // With mask "##/##" holding "12/34", removing [1, 4) keeps the characters at 0 and 4 and
    // leaves "14/  "; literals are never touched.
    QString kept;
    for (int i = NextInput(0); i < Length(); i = NextInput(i + 1))
        if (i < from || i >= to)
            kept.append(m_chars[i]);
    int k = 0;
    for (int i = NextInput(0); i < Length(); i = NextInput(i + 1))
        m_chars[i] = k < kept.size() ? kept.at(k++) : Prompt;
}

void CMaskedText::Spread(const QString& text)
{
    Clear();
    int i = 0;
    for (int pos = NextInput(0); pos < Length(); pos = NextInput(pos + 1)) {
        QChar fitted;
        // Prompt blanks and characters that do not fit are passed over, so "12/2024" spread on
        // "##/####" skips '/' and fills "12/2024".
        while (i < text.size() && fitted.isNull()) {
            const QChar c = text.at(i++);
            if (c != Prompt)
                fitted = Fit(pos, c);
        }
        // Once the text runs out, the remaining positions keep the prompt set by Clear.
        if (fitted.isNull())
            break;
        m_chars[pos] = fitted;
    }
}

} // namespace tv::ui
