/*
 * Shows the About information either as the splash picture or, when assistive technology is
 * active, as a dialog with selectable text built from the same picture text. A process-wide
 * override, when set, decides that check; when unset, Qt's accessibility state does.
 */
#include "ui/app/AboutBox.h"

#include "ui/app/SplashWnd.h"
#include "ui/shell/Pictures.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::ui {

namespace {

// nullopt means no override, so QAccessible::isActive() decides.
std::optional<bool> g_assistiveTechnology;

} // namespace

bool AssistiveTechnologyActive()
{
    return g_assistiveTechnology ? *g_assistiveTechnology : QAccessible::isActive();
}

void SetAssistiveTechnologyActive(std::optional<bool> active)
{
    g_assistiveTechnology = active;
}

void ShowAbout(QWidget* owner)
{
    if (!AssistiveTechnologyActive()) {
        CSplashWnd::ShowSplash(CSplashWnd::AboutPicture, owner);
        return;
    }
    CAboutDialog dialog(owner);
    dialog.exec();
}

CAboutDialog::CAboutDialog(QWidget* owner) : QDialog(owner)
{
    setObjectName("AboutDialog");
    setWindowTitle(tr("About the Tallyvest"));
    // The code expects at least three lines: the name, then the motto and the version, then the
    // About lines.
    const QStringList text = PictureText(CSplashWnd::AboutPicture, false);
    auto* name = new QLabel(text.front());
    name->setObjectName("name");
    QFont large = name->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    name->setFont(large);
    // The rest as paragraphs: the motto, the version, then the About lines joined as written.
    QStringList paragraphs{text.at(1), text.at(2)};
    QString paragraph;
    // A blank line ends a paragraph, and lines within one are joined by single spaces. For
    // example, "a", "b", "", "c" gives "a b" and "c".
    for (qsizetype i = 3; i < text.size(); ++i) {
        if (text[i].isEmpty()) {
            paragraphs << paragraph;
            paragraph.clear();
        } else {
            paragraph += (paragraph.isEmpty() ? "" : " ") + text[i];
        }
    }
    if (!paragraph.isEmpty())
        paragraphs << paragraph;
    auto* body = new QLabel(paragraphs.join("\n\n"));
    body->setObjectName("text");
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    // The text can be selected and takes strong focus, and it receives the initial focus, so the
    // keyboard starts on the text rather than the Close button.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->setFocusPolicy(Qt::StrongFocus);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(body, 1);
    layout->addWidget(buttons);
    // The text is at least 48 average characters wide, so word wrap cannot squeeze it into a
    // narrow column.
    body->setMinimumWidth(body->fontMetrics().averageCharWidth() * 48);
    body->setFocus();
}

} // namespace tv::ui
