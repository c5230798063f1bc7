/*
 * Shows the help pages of the TVXHelp folder in one shared browser window. The window is held in a
 * guarded pointer, so once closed it is made again on the next call. ShowHelpTopic maps a topic
 * path to a file in that folder, reports a missing file in a message box, then creates, places and
 * raises the window. The browser lays pages out for a width fitted to the screen and shrinks wider
 * pictures to it. A link to a file that is not a page goes to the save step, which asks for a name
 * through the installed chooser or the standard dialog.
 */
#include "ui/shell/HelpWindow.h"

#include "platform/ProgramDirectory.h"
#include "platform/Prompt.h"

#include "controls/Placement.h"
#include "controls/ScreenFit.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace tv::ui {

namespace {

// Empty until SetHelpFileSaveChooser installs one; while set, it replaces the Save As dialog.
HelpFileSaveChooser g_saveChooser;

QString ChooseSaveName(QWidget* owner, const QString& suggestedPath)
{
    if (g_saveChooser)
        return g_saveChooser(owner, suggestedPath);
    const QString suffix = QFileInfo(suggestedPath).suffix();
    // A suggested name ending in csv, in any letter case, offers the CSV filter first.
    return QFileDialog::getSaveFileName(owner, QObject::tr("Save As"), suggestedPath,
                                        suffix.compare("csv", Qt::CaseInsensitive) == 0
                                            ? QObject::tr("CSV files (*.csv);;All files (*)")
                                            : QObject::tr("All files (*)"));
}

// Copies `source` to a name the user chooses; a file already there is replaced only once the copy
// is whole.
void SaveHelpFile(QWidget* owner, const QString& source)
{
    // The suggestion goes in the Documents folder, or the home folder when there is none or it is
    // not a folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString target = ChooseSaveName(owner, QDir(folder).filePath(QFileInfo(source).fileName()));
    // Cancelling, or choosing the source file itself (same canonical path), ends without copying.
    if (target.isEmpty() || QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return;
    QFile in(source);
    QSaveFile out(target);
    // The conditions short-circuit in order: a failed open, a write shorter than the source, or a
    // failed commit shows the message, and QSaveFile replaces the target only on commit.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() ||
        !out.commit()) {
        // Names the source's error when reading failed, otherwise the target's.
        Prompt().MessageBox("Tallyvest",
                            ("Unable to save \"" + QDir::toNativeSeparators(target) +
                             "\": " + (in.error() != QFileDevice::NoError ? in.errorString() : out.errorString()))
                                .toStdString(),
                            MsgStyle::Ok | MsgStyle::IconExclamation);
    }
}

// The widest the guide's pages are laid out: its pictures, and lines of text that still read
// easily.
constexpr int WidestPage = 1000;

// The help window: the pages, with Back and Forward above them; a picture wider than the window
// is shown at the window's width. A link to any other file of the help folder (the CSV template)
// offers that file to save, and the page stays.
class CHelpBrowser final : public QTextBrowser {
public:
    explicit CHelpBrowser(QWidget* owner) : QTextBrowser(owner)
    {
        // Qt::Window makes it a top-level window despite the owner; WA_DeleteOnClose destroys it
        // on close, which sets g_help back to null.
        setWindowFlags(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName("HelpWindow");
        setWindowTitle("Tallyvest Help");
        setOpenExternalLinks(true);
        m_bar = new QWidget(this);
        m_bar->setObjectName("HelpButtons");
        auto* back = new QPushButton("&Back", m_bar);
        back->setObjectName("HelpBack");
        auto* forward = new QPushButton("&Forward", m_bar);
        forward->setObjectName("HelpForward");
        auto* row = new QHBoxLayout(m_bar);
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(back);
        row->addWidget(forward);
        row->addStretch();
        // Both buttons start disabled and then follow backwardAvailable and forwardAvailable; with
        // autoDefault off, Enter does not press them.
        for (QPushButton* button : {back, forward}) {
            button->setAutoDefault(false);
            button->setEnabled(false);
        }
        connect(back, &QPushButton::clicked, this, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, this, &QTextBrowser::forward);
        connect(this, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(this, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
        // The top viewport margin leaves room for the button bar, which resizeEvent keeps across
        // the top.
        setViewportMargins(0, m_bar->sizeHint().height(), 0, 0);
        // The pages are laid out for the width the window will have.
        m_chrome = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                   2 * static_cast<int>(document()->documentMargin()) + 4;
        // With a room 1400 wide and 40 of chrome, min(1400, 1040) - 40 gives 1000; with a room 900
        // wide it gives 860.
        m_pictureWidth = std::min(Room().width(), WidestPage + m_chrome) - m_chrome;
        // Both document margins are added, so the usable line is exactly m_pictureWidth.
        document()->setTextWidth(m_pictureWidth + 2 * document()->documentMargin());
    }

    // Sized to the page shown (its widest picture, or a comfortable line, and its length) within
    // the screen.
    void Place(QWidget* owner)
    {
        // The height comes from the document already loaded, so Place must follow setSource, as
        // ShowHelpTopic does.
        const int height = std::min(Room().height(), static_cast<int>(document()->size().height()) + m_chrome +
                                                         m_bar->sizeHint().height());
        PlaceOnScreen(*this, QSize(m_pictureWidth + m_chrome, height), owner);
    }

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override
    {
        // Local files other than htm or html are offered for saving; returning early keeps the
        // current page on screen.
        if (url.isLocalFile()) {
            const QFileInfo file(url.toLocalFile());
            const QString suffix = file.suffix().toLower();
            if (file.isFile() && suffix != "htm" && suffix != "html") {
                SaveHelpFile(window(), file.filePath());
                return;
            }
        }
        QTextBrowser::doSetSource(url, type);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        // Only pictures are scaled, and only once a width is known.
        if (type != QTextDocument::ImageResource || m_pictureWidth <= 0)
            return resource;
        QImage picture;
        // A picture may arrive as an image, a pixmap or raw bytes; bytes that do not load are
        // returned unchanged.
        if (resource.userType() == QMetaType::QImage)
            picture = resource.value<QImage>();
        else if (resource.userType() == QMetaType::QPixmap)
            picture = resource.value<QPixmap>().toImage();
        else if (!picture.loadFromData(resource.toByteArray()))
            return resource;
        // Wider pictures keep their proportions: 1200x600 at a width of 1000 becomes 1000x500.
        if (picture.width() <= m_pictureWidth)
            return picture;
        return picture.scaledToWidth(m_pictureWidth, Qt::SmoothTransformation);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTextBrowser::resizeEvent(event);
        const int frame = frameWidth();
        // The bar spans the inside of the frame at its preferred height.
        m_bar->setGeometry(frame, frame, width() - 2 * frame, m_bar->sizeHint().height());
    }

private:
    // The screen's available area less this window's frame margins.
    QSize Room() const { return CurrentScreen().AvailableArea().size().shrunkBy(FrameMarginsOf(*this)); }

    QWidget* m_bar;
    int m_chrome = 0;
    int m_pictureWidth = 0;
};

QPointer<CHelpBrowser> g_help;

} // namespace

void SetHelpFileSaveChooser(HelpFileSaveChooser chooser)
{
    g_saveChooser = std::move(chooser);
}

QString HelpFolder()
{
    return QDir(QString::fromStdString(ProgramDirectory().string())).filePath("TVXHelp");
}

bool ShowHelpTopic(QWidget* owner, const QString& topic)
{
    QString page = topic;
    // "::/05UsingMenus_05Tools_01Sort.htm" becomes "05UsingMenus_05Tools_01Sort.htm"; an empty
    // topic opens index.html.
    if (page.startsWith("::/"))
        page = page.mid(3);
    if (page.isEmpty())
        page = "index.html";
    const QString path = QDir(HelpFolder()).filePath(page);
    // The message names both the chm file and the page path that was looked for.
    if (!QFileInfo::exists(path)) {
        const QString chm = QDir(QString::fromStdString(ProgramDirectory().string())).filePath("TVXHelp.chm");
        Prompt().MessageBox("Tallyvest",
                            ("Unable to display help: \"" + QDir::toNativeSeparators(chm) + "\" (" +
                             QDir::toNativeSeparators(path) + ") could not be found.")
                                .toStdString(),
                            MsgStyle::Ok | MsgStyle::IconExclamation);
        return false;
    }
    // Only a newly made window is placed; an existing one keeps its size and position.
    const bool made = !g_help;
    if (made)
        g_help = new CHelpBrowser(owner);
    // Set on each call, so links and pictures resolve from the help folder.
    g_help->setSearchPaths({HelpFolder()});
    g_help->setSource(QUrl::fromLocalFile(path));
    if (made)
        g_help->Place(owner);
    // Showing, raising and activating bring an existing window to the front as well.
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

} // namespace tv::ui
