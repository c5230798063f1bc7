/*
 * Lets a radio group take the Tab key on one button only: the checked button, or the first when
 * none is checked, gets StrongFocus and the others ClickFocus, placed again after each toggle.
 */
#include "controls/RadioTabStop.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace tv::ui {

namespace {

void PlaceTabStop(QButtonGroup& group)
{
    const QList<QAbstractButton*> buttons = group.buttons();
    QAbstractButton* stop = group.checkedButton();
    if (!stop && !buttons.isEmpty())
        stop = buttons.front();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void OneTabStop(QButtonGroup& group)
{
    PlaceTabStop(group);
    // The group is the context object, so the connection ends when the group is destroyed.
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, [&group] { PlaceTabStop(group); });
}

} // namespace tv::ui
