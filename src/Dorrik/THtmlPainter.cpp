/*
 * Lays out HTML with QTextDocument, to draw it in a frame or to measure it. Paint and GetSize
 * share LaidOut, so a measured size fits the drawing only while the canvas font, the width and the
 * word wrap stay the same between the two calls.
 */
#include "THtmlPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>

namespace {

// Serves as the layout width for the GetSize without one; with word wrap on, longer lines still
// break there.
const int kMeasureHeight = 4096;

} // namespace

Ref<YHtmlPainter> THtmlPainter::Create()
{
    return Adopt(new THtmlPainter());
}

bool THtmlPainter::WordWrap() const
{
    return fWordWrap;
}

void THtmlPainter::SetWordWrap(bool aWordWrap)
{
    fWordWrap = aWordWrap;
}

int THtmlPainter::LineSpacing() const
{
    return fLineSpacing;
}

void THtmlPainter::SetLineSpacing(int aLineSpacing)
{
    fLineSpacing = aLineSpacing;
}

std::unique_ptr<QTextDocument> THtmlPainter::LaidOut(const QString& aHtml, int aWidth, const QPainter& aCanvas) const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(aCanvas.font());
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(fWordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    document->setHtml(aHtml);
    document->setTextWidth(aWidth);
    return document;
}

void THtmlPainter::Paint(const QString& aHtml, const QRect& aFrame, QPainter& aCanvas) const
{
    const std::unique_ptr<QTextDocument> document = LaidOut(aHtml, aFrame.width(), aCanvas);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, aCanvas.pen().color());
    context.palette.setColor(QPalette::Link, Qt::blue);
    // The text starts fLineSpacing above the frame, and GetSize takes the same amount off the
    // height. With a spacing of 3, a document 33 high measures 30, and a frame 30 high is widened
    // to 33 here.
    const QRect frame = aFrame.adjusted(0, -fLineSpacing, 0, 0);
    // The layout draws in the document's own coordinates, hence the origin 0, 0 and the
    // translation below.
    context.clip = QRectF(0, 0, frame.width(), frame.height());
    aCanvas.save();
    aCanvas.setClipRect(frame, Qt::IntersectClip);
    aCanvas.translate(frame.topLeft());
    document->documentLayout()->draw(&aCanvas, context);
    aCanvas.restore();
}

QSize THtmlPainter::GetSize(const QString& aHtml, QPainter& aCanvas) const
{
    return GetSize(aHtml, kMeasureHeight, aCanvas);
}

QSize THtmlPainter::GetSize(const QString& aHtml, int aWidth, QPainter& aCanvas) const
{
    const std::unique_ptr<QTextDocument> document = LaidOut(aHtml, aWidth, aCanvas);
    int width = int(std::ceil(document->idealWidth()));
    // An ideal width of 41.2 becomes 42, then 44; an empty text keeps width 0.
    if (width > 0)
        width += 2;
    return QSize(width, int(std::ceil(document->size().height())) - fLineSpacing);
}
