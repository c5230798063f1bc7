#pragma once

#include <QDialog>

class QLineEdit;

namespace tv::update {

// Asks for the user name and password a proxy server wants. OK sends the request again with
// them; Cancel gives up.
class CProxyCredentialsDialog : public QDialog {
    Q_OBJECT
public:
    CProxyCredentialsDialog(const QString& proxy, const QString& realm, QWidget* parent = nullptr);

    QString UserName() const;
    QString Password() const;

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};

} // namespace tv::update
