#include "controls/AccessibleFactories.h"

#include "controls/OXSeparator.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace tv::ui {

namespace {

// A caption is a heading named by its text; a line without one is a separator.
class CSeparatorAccessible : public QAccessibleWidget {
public:
    explicit CSeparatorAccessible(COXSeparator* separator) : QAccessibleWidget(separator, QAccessible::Heading) {}
    QAccessible::Role role() const override
    {
        return Separator()->GetCaption().isEmpty() ? QAccessible::Separator : QAccessible::Heading;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Separator()->GetCaption();
        return QAccessibleWidget::text(t);
    }

private:
    COXSeparator* Separator() const { return static_cast<COXSeparator*>(widget()); }
};

// A combo box named by its accessible name or its label; its value is the entry it shows. Its
// child is the list it opens; Press and ShowMenu open that list.
class CComboAccessible : public QAccessibleWidget {
public:
    explicit CComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QLatin1String("activated(int)"));
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            QString name = QAccessibleWidget::text(t); // the accessible name, else a sibling label's text
            if (name.isEmpty())
                name = LabelText();
            return name.isEmpty() ? Combo()->currentText() : name;
        }
        case QAccessible::Value:
            return Combo()->currentText();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return Combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && Combo()->view() ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && Combo()->view() && child->object() == Combo()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view() && Combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    // The text of the label anywhere in the window whose buddy the box is, or else of the label
    // named after it ("lookInLabel" for "lookInCombo": Qt's file dialog labels its boxes so, in
    // another frame and without a buddy), without its access-key mark and colon.
    QString LabelText() const
    {
        QString base = Combo()->objectName();
        if (base.endsWith(QLatin1String("Combo")))
            base.chop(5);
        const QLabel* found = nullptr;
        for (const QLabel* label : Combo()->window()->findChildren<QLabel*>()) {
            if (label->buddy() == Combo()) {
                found = label;
                break;
            }
            if (!base.isEmpty() && label->objectName() == base + QLatin1String("Label"))
                found = label;
        }
        if (!found)
            return {};
        QString text = found->text().trimmed();
        text.replace("&&", QString(QChar(1)));
        text.remove('&');
        if (text.endsWith(':'))
            text.chop(1);
        return text.replace(QChar(1), '&');
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("tv::ui::COXSeparator"))
        if (auto* separator = qobject_cast<COXSeparator*>(object))
            return new CSeparatorAccessible(separator);
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new CComboAccessible(combo);
    return nullptr;
}

} // namespace

void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tv::ui
