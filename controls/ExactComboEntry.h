#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace tv::ui {

// Typing into a drop-down list of amounts ("50", "1,000") picks an item only when what was typed
// is exactly one of them: "1000" picks "1,000", "50" picks "50" and never "500". While the typed
// figures can still grow into an item nothing changes; anything else beeps and leaves the box
// as it was. A pause as long as the desktop's type-ahead interval starts a new figure.
class CExactComboEntry : public QObject {
    Q_OBJECT
public:
    // Watches the box and its drop-down list; the watcher lives as long as the box.
    static CExactComboEntry* Install(QComboBox* combo);

    // Feeds one typed character; true when it picked an item.
    bool Type(QChar character);
    const QString& Typed() const { return m_typed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CExactComboEntry(QComboBox* combo);
    static QString Figure(const QString& itemText); // "$1,000" -> "1000"

    QComboBox* m_combo;
    QString m_typed;
    QElapsedTimer m_lastKey;
};

} // namespace tv::ui
