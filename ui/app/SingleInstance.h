#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace tv::ui {

// One running program per user: the first start listens on a local socket named for the user;
// a later start hands its file names to it (the running program opens them in new windows) and
// ends, so that it never writes settings over the first one's.
class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(QString name, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // The socket name of the current user.
    static QString DefaultName();

    // True when a running program took the files (an empty list only brings it forward).
    bool SendToRunning(const QStringList& files) const;
    // Starts listening; false when another program took the name meanwhile.
    bool Listen();

signals:
    void FilesReceived(const QStringList& files);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace tv::ui
