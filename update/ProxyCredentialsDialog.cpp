/*
 * Builds a modal prompt for a proxy's credentials: a message naming the proxy, the realm line when
 * there is one, a user-name field, a masked password field, and OK and Cancel wired to accept and
 * reject. The caller reads UserName and Password after exec; nothing is stored here. Both getters
 * read the fields directly, so they return whatever was typed, empty included.
 */
#include "update/ProxyCredentialsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tv::update {

CProxyCredentialsDialog::CProxyCredentialsDialog(const QString& proxy, const QString& realm, QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("ProxyCredentialsDialog"));
    setWindowTitle(QStringLiteral("Proxy Authentication"));
    m_user->setObjectName(QStringLiteral("userName"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* layout = new QVBoxLayout(this);
    auto* message =
        new QLabel(QStringLiteral("The proxy server %1 requires a user name and password.").arg(proxy), this);
    message->setWordWrap(true);
    layout->addWidget(message);
    // An empty realm gets no line at all rather than a blank "Realm:".
    if (!realm.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Realm: %1").arg(realm), this));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&User name:"), m_user);
    fields->addRow(QStringLiteral("&Password:"), m_password);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Focus starts in the user-name field, so typing can begin at once.
    m_user->setFocus();
}

QString CProxyCredentialsDialog::UserName() const
{
    return m_user->text();
}

QString CProxyCredentialsDialog::Password() const
{
    return m_password->text();
}

} // namespace tv::update
