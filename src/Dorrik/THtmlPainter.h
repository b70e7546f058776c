#pragma once

#include "TVellObject.h"
#include "YHtmlPainter.h"

#include <memory>

class QTextDocument;

// The HTML drawing of list rows over QTextDocument.
class THtmlPainter : public TVellObject, public virtual YHtmlPainter
{
    VELL_CLASS(THtmlPainter)

public:
    static Ref<YHtmlPainter> Create();

    bool WordWrap() const override;
    void SetWordWrap(bool aWordWrap) override;
    int LineSpacing() const override;
    void SetLineSpacing(int aLineSpacing) override;

    void Paint(const QString& aHtml, const QRect& aFrame, QPainter& aCanvas) const override;
    QSize GetSize(const QString& aHtml, QPainter& aCanvas) const override;
    QSize GetSize(const QString& aHtml, int aWidth, QPainter& aCanvas) const override;

protected:
    THtmlPainter() = default;

private:
    // The text laid out aWidth wide (wrapped only with WordWrap), in the canvas's font and colour.
    std::unique_ptr<QTextDocument> LaidOut(const QString& aHtml, int aWidth, const QPainter& aCanvas) const;

    bool fWordWrap = false;
    int fLineSpacing = 0;
};
