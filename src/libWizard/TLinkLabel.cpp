#include "TLinkLabel.h"

#include "Wizard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TLinkLabel::TLinkLabel(QWidget* aParent)
    : TClickableLabel(aParent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A label takes its '&' letter as an accelerator only with a buddy; being its own, the accelerator
    // reaches this label, which clicks itself.
    setBuddy(this);
}

bool TLinkLabel::event(QEvent* anEvent)
{
    if (anEvent->type() != QEvent::Shortcut)
        return TClickableLabel::event(anEvent);
    setFocus(Qt::ShortcutFocusReason);
    emit Clicked();
    return true;
}

void TLinkLabel::keyPressEvent(QKeyEvent* anEvent)
{
    const int key = anEvent->key();
    if (IsPlainKey(*anEvent) && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit Clicked();
        return;
    }
    TClickableLabel::keyPressEvent(anEvent);
}

void TLinkLabel::paintEvent(QPaintEvent* anEvent)
{
    TClickableLabel::paintEvent(anEvent);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Drawn whether the focus came by keyboard or not: the frame is the only sign of it.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.backgroundColor = palette().color(QPalette::Window);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
