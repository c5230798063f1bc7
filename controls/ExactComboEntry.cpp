/*
 * Replaces a combo box's type-ahead with an exact match against its items, ignoring "," and "$".
 * The same watcher filters keys on the box and on its drop-down view, collecting printable keys in
 * m_typed, which Type compares with each item's figure. Any other key, a focus loss, a failed
 * match or a pause longer than the desktop's interval empties the collected figure.
 */
#include "controls/ExactComboEntry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace tv::ui {

// Parented to the box, so Qt deletes the watcher along with it.
CExactComboEntry::CExactComboEntry(QComboBox* combo) : QObject(combo), m_combo(combo) {}

CExactComboEntry* CExactComboEntry::Install(QComboBox* combo)
{
    auto* entry = new CExactComboEntry(combo);
    combo->installEventFilter(entry);
    // The view is watched too, so typing while the list is open goes through the same matching.
    combo->view()->installEventFilter(entry);
    return entry;
}

QString CExactComboEntry::Figure(const QString& itemText)
{
    QString figure = itemText;
    figure.remove(',').remove('$');
    return figure;
}

bool CExactComboEntry::Type(QChar character)
{
    // Before the first key the timer is invalid, so nothing is cleared.
    if (m_lastKey.isValid() && m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_lastKey.start();
    if (character == ',' || character == '$')
        return false; // separators may be typed or left out
    const QString typed = m_typed + character;
    int exact = -1;
    bool grows = false;
    // With items "50" and "500", typing "5" matches none but can grow, so nothing changes; "50"
    // then picks "50" even though "500" could still grow.
    for (int i = 0; i < m_combo->count(); ++i) {
        const QString figure = Figure(m_combo->itemText(i));
        if (figure == typed)
            exact = i;
        else if (figure.startsWith(typed))
            grows = true;
    }
    if (exact < 0 && !grows) {
        m_typed.clear();
        QApplication::beep();
        return false;
    }
    m_typed = typed;
    if (exact < 0)
        return false;
    if (exact != m_combo->currentIndex()) {
        m_combo->setCurrentIndex(exact);
        if (m_combo->view()->isVisible())
            m_combo->view()->setCurrentIndex(m_combo->model()->index(exact, m_combo->modelColumn()));
        // setCurrentIndex alone does not emit these, so they are sent as if the user had chosen
        // the item.
        emit m_combo->activated(exact);
        emit m_combo->textActivated(m_combo->itemText(exact));
    }
    return true;
}

bool CExactComboEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_combo) {
        m_typed.clear();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Space is excluded from the typed figure and falls through to the box's own handling.
        if (plain && text.size() == 1 && text[0].isPrint() && text[0] != ' ') {
            Type(text[0]);
            return true; // the list's own type-ahead would pick the nearest item
        }
        // Any other key, such as an arrow or a modified key, ends the typed figure and is passed
        // on.
        m_typed.clear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tv::ui
