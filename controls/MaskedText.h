#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace tv::ui {

// The separators a mask shows for ".", ",", ":" and "/".
struct MaskSeparators {
    QChar decimal = '.';
    QChar thousands = ',';
    QChar time = ':';
    QChar date = '/';
    static MaskSeparators FromLocale();
};

// The content of a masked field: a row of positions, each either an input position of one kind
// ("#" digit, "A" letter or digit, "?" letter, ">" upper-case letter, "<" lower-case letter,
// "&" printable) or a literal shown as fixed text. Empty input positions hold the prompt, a blank.
// Caret positions are character indexes of the shown text, as in any edit field.
class CMaskedText {
public:
    static constexpr QChar Prompt = QChar(' ');

    void SetMask(const QString& mask, const MaskSeparators& separators = {});
    bool HasMask() const { return !m_positions.empty(); }
    int Length() const { return static_cast<int>(m_positions.size()); }

    QString Text() const { return m_chars; }
    // The text with each literal as the mask writes it ("/" whatever the locale shows), the form
    // the program reads months from.
    QString MaskText() const;
    // Spreads `text` over the positions in order; characters matching the literal at their place
    // (as shown or as the mask writes it) are skipped, and characters that do not fit an input position leave the
    // prompt there.
    void SetText(const QString& text);
    void Clear();
    bool IsEmpty() const; // every input position holds the prompt

    bool IsInput(int pos) const;
    int NextInput(int pos) const; // first input position at or after pos, Length() when none
    int PrevInput(int pos) const; // last input position before pos, -1 when none
    int FirstInput() const { return NextInput(0); }
    int FirstEmptyAtOrAfter(int pos) const; // Length() when none

    // The character as stored at an input position (case turned), or null when it does not fit.
    QChar Fit(int pos, QChar ch) const;

    // Puts `ch` at input position `pos`, shifting the following input characters right in
    // insert mode (the last one drops off). False, and nothing changed, when it does not fit.
    bool Put(int pos, QChar ch, bool insertMode);
    // Removes the input characters in [from, to); the following ones move left and the freed
    // positions at the end get the prompt.
    void Remove(int from, int to);
    // Spreads the non-blank characters of `text` over the input positions from the first one,
    // skipping characters that do not fit their position.
    void Spread(const QString& text);

private:
    struct Position {
        bool input = false;
        QChar kind;    // the mask character of an input position
        QChar literal; // the mask character of a literal position
    };
    std::vector<Position> m_positions;
    QString m_chars;
};

} // namespace tv::ui
