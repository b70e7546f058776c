#pragma once

#include "YVellObject.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// Draws small HTML (b, i, font colour and size, br, a) with a painter's font and colour as the
// starting style; links are blue.
class YHtmlPainter : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{A1B7CDD5-EA5C-4BE7-AEC5-433513B03D7E}";

    // Whether lines wrap at the width of the frame; false at creation.
    virtual bool WordWrap() const = 0;
    virtual void SetWordWrap(bool aWordWrap) = 0;
    // Pixels by which the text is moved up; 0 at creation.
    virtual int LineSpacing() const = 0;
    virtual void SetLineSpacing(int aLineSpacing) = 0;

    // Draws into aFrame, whose top is moved up by LineSpacing; nothing is drawn outside it.
    virtual void Paint(const QString& aHtml, const QRect& aFrame, QPainter& aCanvas) const = 0;
    // GetSize(aHtml, 4096, aCanvas).
    virtual QSize GetSize(const QString& aHtml, QPainter& aCanvas) const = 0;
    // The size of the text laid out in (0, 0, aWidth, 4096): a positive width grows by 2, the height
    // shrinks by LineSpacing.
    virtual QSize GetSize(const QString& aHtml, int aWidth, QPainter& aCanvas) const = 0;
};
