#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button. A link (the default) has the hand cursor and
// is a link that assistive technology can press; otherwise the label only passes its click on, as
// the text beside an option does.
class TClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TClickableLabel(QWidget* aParent);

    bool IsLink() const { return fLink; }
    // Set before the label is shown: assistive technology keeps the kind of the label it met first.
    void SetLink(bool aLink);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* anEvent) override;

private:
    bool fLink = true;
};
