/*
 * Implements the progress window. Open builds a fresh titled window holding one bar from 0 to the
 * given range, centres it over its owner and starts a wait cursor. Step advances the bar by one,
 * and Close deletes the window at once and drops the cursor. m_window is a QPointer, so once the
 * window is deleted, Step does nothing and Value reports 0.
 */
#include "ui/app/ProgressDialog.h"

#include "controls/ParentWindow.h"
#include "ui/shell/DialogOwner.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace tv::ui {

CProgressDialog::~CProgressDialog()
{
    Close();
}

void CProgressDialog::Open(const std::string& caption, uint16_t range, ParentWindow parent)
{
    // Closing first means a second Open replaces the earlier window instead of leaving it on
    // screen; the cursor is reset there and made again below.
    Close();
    QWidget* owner = parent ? WidgetOf(parent) : MainWindow();
    QWidget* window =
        new QWidget(owner ? owner->window() : nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName("ProgressWindow");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(window);
    m_bar = new QProgressBar(window);
    m_bar->setRange(0, range);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    window->resize(300, 50);
    if (owner) {
        // A child widget's position is relative to its parent, so it is mapped to the screen; a
        // top-level frame already is. Example: an owner at 100,100 sized 400x300 puts a 300x50
        // window at 150,225.
        const QRect area =
            owner->isWindow() ? owner->frameGeometry() : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        window->move(area.center() - window->rect().center());
    }
    m_window = window;
    window->show();
    if (!m_cursor)
        m_cursor.emplace();
}

void CProgressDialog::Step()
{
    // Steps past the maximum leave the bar full.
    if (m_window && m_bar && m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
}

int CProgressDialog::Value() const
{
    return m_window && m_bar ? m_bar->value() : 0;
}

void CProgressDialog::Close()
{
    if (m_window) {
        // Gone at once, not at the next turn of the event loop: a hidden window left behind
        // would stay in the tree assistive technology reads.
        m_window->close();
        delete m_window.data();
        // The bar was a child of the window and was deleted with it.
        m_window = nullptr;
        m_bar = nullptr;
    }
    // This also runs when no window is open, so repeated Close calls change nothing more.
    m_cursor.reset();
}

} // namespace tv::ui
