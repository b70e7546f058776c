/*
 * Measures and paints short HTML texts and judges the outcome by the sizes returned and the pixels
 * left on an image. A test starts with a blank image, a canvas already open on it and a painter
 * with its default settings. Sizes are compared with font metrics, drawings by searching regions
 * of the image for colours. Settings stay on the painter, so the order of calls within a test
 * matters.
 */
#include "THtmlPainter.h"
#include "Dorrik.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A white canvas with the program's font and a black pen.
class THtmlPainterTest : public ::testing::Test
{
protected:
    THtmlPainterTest()
        : fImage(300, 100, QImage::Format_RGB32)
    {
        fImage.fill(Qt::white);
        fCanvas.begin(&fImage);
        fCanvas.setFont(UiFont());
        fCanvas.setPen(Qt::black);
    }

    // Whether some pixel of aRect has a colour for which aTest holds.
    bool Any(const QRect& aRect, const std::function<bool(const QColor&)>& aTest) const
    {
        // QRect's bottom() and right() are the last row and column inside, hence the inclusive
        // bounds: a height of 10 from row 0 covers rows 0 to 9.
        for (int y = aRect.top(); y <= aRect.bottom(); ++y)
            for (int x = aRect.left(); x <= aRect.right(); ++x)
                if (aTest(fImage.pixelColor(x, y)))
                    return true;
        return false;
    }
    static bool IsBlue(const QColor& c) { return c.blue() > 200 && c.red() < 120 && c.green() < 120; }
    static bool IsRed(const QColor& c) { return c.red() > 200 && c.blue() < 120 && c.green() < 120; }
    static bool IsInk(const QColor& c) { return c != Qt::white; }

    // Must stay declared before the canvas: members die in reverse order, so a canvas still open
    // lets go of the image before the image is gone.
    QImage fImage;
    QPainter fCanvas;
    const Ref<YHtmlPainter> fPainter = THtmlPainter::Create();
};

} // namespace

TEST_F(THtmlPainterTest, MeasuresWithTwoMorePixelsAndWrapsOnlyWhenAsked)
{
    EXPECT_FALSE(fPainter->WordWrap());
    EXPECT_EQ(fPainter->LineSpacing(), 0);
    const QString text = QStringLiteral("Alpha <b>Beta</b> Gamma Delta Epsilon");
    const QSize natural = fPainter->GetSize(text, fCanvas);
    // The bold word makes the text wider than its plain form; 2 pixels are added to the measure.
    QFont bold = UiFont();
    bold.setBold(true);
    const int plainWidth = QFontMetrics(UiFont()).horizontalAdvance(QStringLiteral("Alpha Beta Gamma Delta Epsilon"));
    EXPECT_GE(natural.width(), plainWidth + 2);
    EXPECT_LE(natural.width(), plainWidth + 2 + QFontMetrics(bold).horizontalAdvance(QStringLiteral("Beta")));
    EXPECT_GT(
        fPainter->GetSize(text, fCanvas).width(), fPainter->GetSize(QStringLiteral("Alpha Beta"), fCanvas).width());
    // Without wrapping a narrow frame changes nothing.
    EXPECT_EQ(fPainter->GetSize(text, 60, fCanvas), natural);

    fPainter->SetWordWrap(true);
    const QSize wrapped = fPainter->GetSize(text, 60, fCanvas);
    // The 60 pixels of the frame plus the 2 added to the measure.
    EXPECT_LE(wrapped.width(), 62);
    EXPECT_GT(wrapped.height(), natural.height());
    EXPECT_EQ(fPainter->GetSize(QString(), fCanvas).width(), 0);

    fPainter->SetLineSpacing(3);
    // The wrapped text has several lines, yet the height drops by 3 once, not once per line.
    EXPECT_EQ(fPainter->GetSize(text, 60, fCanvas).height(), wrapped.height() - 3);
}

TEST_F(THtmlPainterTest, PaintsInThePenColourWithBlueLinksInsideTheFrame)
{
    fCanvas.setPen(Qt::red);
    fPainter->Paint(
        QStringLiteral("Text <a href=\"https://www.example.sk\">odkaz</a>"), QRect(10, 10, 200, 30), fCanvas);
    fCanvas.end();
    EXPECT_TRUE(Any(QRect(10, 10, 200, 30), IsRed));
    EXPECT_TRUE(Any(QRect(10, 10, 200, 30), IsBlue));
    EXPECT_FALSE(Any(QRect(0, 0, 300, 10), IsInk));
    EXPECT_FALSE(Any(QRect(0, 40, 300, 60), IsInk));
}

TEST_F(THtmlPainterTest, LineSpacingMovesTheTextUpWithinTheFrameAndNothingIsDrawnOutside)
{
    const QString text = QStringLiteral("<b>Zbernik</b>");
    fPainter->Paint(text, QRect(0, 0, 300, 40), fCanvas);
    // copy() makes pixels of its own, so clearing fImage for the second painting keeps the first
    // drawing.
    QImage plain = fImage.copy();
    fImage.fill(Qt::white);
    fPainter->SetLineSpacing(4);
    fPainter->Paint(text, QRect(0, 20, 300, 40), fCanvas);
    fCanvas.end();
    // The same drawing, 4 pixels higher than the frame's top.
    EXPECT_EQ(fImage.copy(0, 16, 300, 40), plain.copy(0, 0, 300, 40));
    EXPECT_FALSE(Any(QRect(0, 0, 300, 16), IsInk));
}
