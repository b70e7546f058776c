/*
 * Checks the wizard page that lists a company's products, from the pixels of one row up to the
 * whole page. The row tests paint a single product with the delegate into an image and compare
 * colours and places, without a wizard. The page tests open the frame in the wizard's form, send
 * it clicks, keys and wheel turns, and read the chosen product from fChosen, which the frame's
 * callback fills. Both fixtures fix the short date format first, because dates appear in rows and
 * messages.
 */
#include "TWizardSelectProductFrame.h"
#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "Quon.h"
#include "TQuonCompany.h"
#include "TQuonProduct.h"
#include "TQuonProductList.h"
#include "TVellVersion.h"
#include "TWizardPageTest.h"
#include "TWizardProductDelegate.h"
#include "TWizardProductListModel.h"
#include "TWizardProductsView.h"
#include "TestModal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

namespace {

const int kRowWidth = 537;
// qRgb sets full alpha, as does pixel() on an RGB32 image, so the two can be compared directly.
const QRgb kWhite = qRgb(255, 255, 255);

// aValid sets both the end date and the flag handed to the product, so the two agree. The expired
// date, 30 June 2024, comes back in the message about an ended subscription, and version 5, 1, 3,
// 7 is drawn as 5.01.003.
Ref<YQuonProduct> Product(const QString& aName, const QString& aLicenseNumber, bool aValid,
    const Opt<QDate>& aReleaseDate = Opt<QDate>(QDate(2025, 5, 20)))
{
    return TQuonProduct::Create(aName, TVellVersion::Create(5, 1, 3, 7), aReleaseDate, aLicenseNumber,
        aValid ? QDate(2030, 12, 31) : QDate(2024, 6, 30), aValid);
}

// Adds the products in the given order, which need not be the order of the rows: a test below adds
// Beta before Alpha and finds Alpha in row 0.
Ref<YQuonProductList> ProductList(std::initializer_list<Ref<YQuonProduct>> aProducts)
{
    const Ref<YQuonProductList> list = TQuonProductList::Create(TJsonValue::array());
    for (const Ref<YQuonProduct>& product : aProducts)
        list->Add(product);
    return list;
}

// The name goes into the JSON as UTF-8, which toStdString yields. The ampersand in the default
// name checks that the page's text keeps it as it is.
Ref<YQuonCompany> Company(const QString& aName = QStringLiteral("Firma & syn"))
{
    return TQuonCompany::Create(TJsonValue({{"Name", aName.toStdString()}, {"IC", "12345678"}}));
}

// A name far wider than a row of the list or the company's line.
QString LongName()
{
    return QStringLiteral("Účtovníctvo a mzdy pre stredné a veľké firmy s pobočkami v zahraničí, ročná licencia");
}

// A font without antialiasing, so that every inked pixel has the pen's colour.
QFont SharpFont()
{
    QFont font = UiFont();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The colours inside aRect of anImage, white left out.
QSet<QRgb> InkIn(const QImage& anImage, const QRect& aRect)
{
    // bottom() and right() of a QRect are the last pixels inside it, hence the <=. The result
    // tells two things at once: an empty set means nothing was drawn, and a set of one colour
    // means something was drawn in that colour only. aRect must lie within the image.
    QSet<QRgb> colours;
    for (int y = aRect.top(); y <= aRect.bottom(); ++y)
        for (int x = aRect.left(); x <= aRect.right(); ++x)
            if (anImage.pixel(x, y) != kWhite)
                colours.insert(anImage.pixel(x, y));
    return colours;
}

// Paints rows off screen. The option's rectangle starts at 0, 0 and has the image's size, so
// places in the row and pixels in the image are the same numbers.
class TWizardProductRowTest : public ::testing::Test
{
protected:
    void SetUp() override { SetShortDateFormat(QStringLiteral("d.M.yyyy")); }

    static QStyleOptionViewItem Option(QStyle::State aState = QStyle::State_Enabled)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kRowWidth, TWizardProductDelegate::RowHeight);
        option.font = SharpFont();
        option.palette = QApplication::palette();
        option.state = aState;
        return option;
    }

    // The first row of aProducts drawn on white with the delegate.
    QImage Row(const Ref<YQuonProduct>& aProduct, QStyle::State aState = QStyle::State_Enabled)
    {
        // The model holds this one product, so index 0 is its row.
        TWizardProductListModel model(ProductList({aProduct}), nullptr);
        TWizardProductDelegate delegate(true, nullptr);
        QImage image(kRowWidth, TWizardProductDelegate::RowHeight, QImage::Format_RGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        delegate.paint(&painter, Option(aState), model.index(0));
        return image;
    }
};

} // namespace

TEST_F(TWizardProductRowTest, PiecesLandInTheirCornersInTheirColours)
{
    const QRgb disabled = QApplication::palette().color(QPalette::Disabled, QPalette::Text).rgb();
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    // With equal colours the valid and the expired case could not be told apart.
    ASSERT_NE(disabled, grey);
    const QFontMetrics metrics(SharpFont());
    const QString version = QStringLiteral("5.01.003");
    // The version ends 11 pixels before the right edge. Were it 50 pixels wide, it would start at
    // 537 - 50 - 11 = 476. In the same way the lower text line ends 11 pixels above the bottom of
    // the row.
    const int versionLeft = kRowWidth - metrics.horizontalAdvance(version) - 11;
    const int bottomTop = TWizardProductDelegate::RowHeight - metrics.height() - 11;
    // Starts 5 pixels left of the version and runs to the right edge, so a version drawn slightly
    // too far left or right is caught. For a start at 476 that is x 471 to 536.
    const QRect versionArea(versionLeft - 5, 0, kRowWidth - versionLeft + 5, bottomTop);
    const QRect dateArea(kRowWidth / 2, bottomTop, kRowWidth / 2, metrics.height());

    const struct {
        const char* Name;
        bool Valid;
        bool WithReleaseDate;
        QRgb DetailColour;
    } cases[] = {
        {"valid with date", true, true, grey},
        {"expired with date", false, true, disabled},
        {"valid without date", true, false, grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage row = Row(Product(QStringLiteral("Alpha <5>"), QStringLiteral("L-1"), c.Valid,
            c.WithReleaseDate ? Opt<QDate>(QDate(2025, 5, 20)) : Opt<QDate>()));
        // The version alone, where the row must have drawn it: right edge 11 pixels from the right.
        QImage expected(row.size(), QImage::Format_RGB32);
        // The painter lives in a block of its own, so that it has finished before the image is
        // read.
        expected.fill(kWhite);
        {
            QPainter painter(&expected);
            painter.setFont(SharpFont());
            painter.setPen(QColor(c.DetailColour));
            // drawText at a point takes the baseline, so the ascent is added to place the top of
            // the text 11 pixels down.
            painter.drawText(versionLeft, 11 + metrics.ascent(), version);
        }
        // Guards the next comparison: two blank areas would be equal as well.
        EXPECT_FALSE(InkIn(expected, versionArea).isEmpty());
        EXPECT_EQ(row.copy(versionArea), expected.copy(versionArea));
        // Without a release date this area must stay white, so the date leaves no placeholder
        // behind.
        EXPECT_EQ(InkIn(row, dateArea), c.WithReleaseDate ? QSet<QRgb>{c.DetailColour} : QSet<QRgb>{});
        // The subscription, bottom left.
        EXPECT_EQ(InkIn(row, QRect(0, bottomTop, kRowWidth / 2, metrics.height())), QSet<QRgb>{c.DetailColour});
        // The name, top left; the window text colour when valid.
        const QRgb nameColour
            = c.Valid ? QApplication::palette().color(QPalette::Active, QPalette::WindowText).rgb() : c.DetailColour;
        // Covers the name's line from x 10 up to 10 pixels before the version. For a version at
        // 476 the width is 456, so the last column is 465.
        EXPECT_EQ(InkIn(row, QRect(10, 11, versionLeft - 20, metrics.height())), QSet<QRgb>{nameColour});
        // Silver grid line, nothing else in the bottom pixel row.
        EXPECT_EQ(InkIn(row, QRect(0, row.height() - 1, kRowWidth, 1)), QSet<QRgb>{qRgb(0xC0, 0xC0, 0xC0)});
    }
}

// A name too long for its place ends with an ellipsis before the version, and one that breaks its line
// stays above the subscription; the accessible text keeps the whole name.
TEST_F(TWizardProductRowTest, LongNameIsCutShortAboveTheSubscription)
{
    const QFontMetrics metrics(SharpFont());
    QFont nameFont = SharpFont();
    // The name is drawn bold, so its width has to be measured bold, while the version and the
    // lower line use the plain font.
    nameFont.setBold(true);
    const int versionLeft = kRowWidth - metrics.horizontalAdvance(QStringLiteral("5.01.003")) - 11;
    const int bottomTop = TWizardProductDelegate::RowHeight - metrics.height() - 11;
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    // The first name is too wide for its line; the second is short but has a line break, which
    // could push its rest down into the subscription.
    for (const QString& name : {LongName(), QStringLiteral("Alpha\r\nBeta Gama Delta Epsilon")}) {
        SCOPED_TRACE(name.toStdString());
        const Ref<YQuonProduct> product = Product(name, QStringLiteral("L-1"), true);
        const QImage row = Row(product);
        // A valid product's name has the window text colour, so a name reaching down here would
        // add a second colour to the grey.
        EXPECT_EQ(InkIn(row, QRect(0, bottomTop, kRowWidth, metrics.height())), QSet<QRgb>{grey});
        EXPECT_TRUE(InkIn(row, QRect(versionLeft - 10, 0, 10, bottomTop)).isEmpty());

        TWizardProductListModel model(ProductList({product}), nullptr);
        const QString visible = TWizardProductDelegate(true, nullptr).VisibleName(Option(), model.index(0));
        if (name == LongName()) {
            ASSERT_TRUE(visible.endsWith(u'…')) << visible.toStdString();
            EXPECT_TRUE(name.startsWith(visible.chopped(1)));
            // The name starts at x 10 and keeps 10 pixels clear before the version, which is where
            // the two tens come from.
            EXPECT_LE(QFontMetrics(nameFont).horizontalAdvance(visible), versionLeft - 10 - 10);
        }
        EXPECT_TRUE(model.data(model.index(0), Qt::AccessibleTextRole).toString().startsWith(name + u','));
    }
}

TEST_F(TWizardProductRowTest, SelectionIsFilledWhetherFocusedOrNot)
{
    for (const QStyle::State focus : {QStyle::State_None, QStyle::State_HasFocus}) {
        const QImage row = Row(Product(QStringLiteral("Alpha"), QStringLiteral("L-1"), true),
            QStyle::State_Enabled | QStyle::State_Selected | focus);
        // The corners lie away from the texts, so they show the plain fill. The lower ones must be
        // above the grid line in the last pixel row; 55 is written out here and has to follow a
        // change of RowHeight.
        for (const QPoint corner : {QPoint(0, 0), QPoint(kRowWidth - 1, 0), QPoint(0, 55), QPoint(kRowWidth - 1, 55)})
            EXPECT_EQ(row.pixel(corner), qRgb(0xCB, 0xDE, 0xFE)) << corner.x() << ',' << corner.y();
    }
}

// The current row of the focused list is framed by a dotted line one pixel inside the row, over the
// selection too; the row's edges and the pixel row above the grid line stay as they were.
TEST_F(TWizardProductRowTest, CurrentRowOfTheFocusedListIsFramed)
{
    const QRgb text = QApplication::palette().color(QPalette::Active, QPalette::WindowText).rgb();
    const QRgb selection = qRgb(0xCB, 0xDE, 0xFE);
    // Counted from below: the last pixel row is the grid line, the one above it stays untouched,
    // and the frame's lower side comes next. In a row 50 pixels high these would be 49, 48 and 47.
    const int bottom = TWizardProductDelegate::RowHeight - 3;
    const struct {
        const char* Name;
        QStyle::State State;
        // A dotted line leaves the background visible between its dots, so both colours must
        // occur; a solid line would give the text colour alone. An empty set stands for a row
        // without a frame, which is expected to be all white here.
        QSet<QRgb> Frame;
        QRgb Edge;
    } cases[] = {
        {"not focused", QStyle::State_Enabled, {}, kWhite},
        {"focused", QStyle::State_Enabled | QStyle::State_HasFocus, {kWhite, text}, kWhite},
        {"focused and selected", QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Selected,
            {selection, text}, selection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage row = Row(Product(QStringLiteral("Alpha"), QStringLiteral("L-1"), true), c.State);
        QSet<QRgb> frame;
        // The top, bottom, left and right side of the frame, each one pixel thick. All four go
        // into one set, so the check covers their colours together and not the pattern of the
        // dots.
        for (const QRect line : {QRect(1, 1, kRowWidth - 2, 1), QRect(1, bottom, kRowWidth - 2, 1),
                 QRect(1, 1, 1, bottom), QRect(kRowWidth - 2, 1, 1, bottom)})
            for (int y = line.top(); y <= line.bottom(); ++y)
                for (int x = line.left(); x <= line.right(); ++x)
                    frame.insert(row.pixel(x, y));
        EXPECT_EQ(frame, c.Frame.isEmpty() ? QSet<QRgb>{kWhite} : c.Frame);
        // The outermost pixels around the frame. The vertical strips are bottom + 2 high and so
        // end just above the grid line, which has its own colour.
        for (const QRect edge : {QRect(0, 0, kRowWidth, 1), QRect(0, 0, 1, bottom + 2),
                 QRect(kRowWidth - 1, 0, 1, bottom + 2), QRect(0, bottom + 1, kRowWidth, 1)})
            for (int y = edge.top(); y <= edge.bottom(); ++y)
                for (int x = edge.left(); x <= edge.right(); ++x)
                    ASSERT_EQ(row.pixel(x, y), c.Edge) << x << ',' << y;
    }
}

// Opens the real page in the wizard. The callback keeps the products in the order they were
// chosen, so a test that looks for exactly one has to clear fChosen between its rounds.
class TWizardSelectProductFrameTest : public TWizardPageTest
{
protected:
    TWizardSelectProductFrameTest() { SetShortDateFormat(QStringLiteral("d.M.yyyy")); }

    TWizardSelectProductFrame* Open(
        const Ref<YQuonProductList>& aProducts, const Ref<YQuonCompany>& aCompany = Company())
    {
        auto* frame = new TWizardSelectProductFrame(
            aCompany, aProducts, [this](const Ref<YQuonProduct>& aProduct) { fChosen.push_back(aProduct); });
        fWizard.Form().NavigateTo(frame);
        return frame;
    }

    std::vector<Ref<YQuonProduct>> fChosen;
};

TEST_F(TWizardSelectProductFrameTest, CompanyWithoutProductsShowsTheEmptyText)
{
    TWizardSelectProductFrame* frame = Open(ProductList({}));
    EXPECT_TRUE(frame->EmptyInfo()->isVisible());
    EXPECT_EQ(frame->EmptyInfo()->text(), QStringLiteral("Firma & syn aktuálne nemá predplatené žiadne programy."));
    // With nothing to choose, Next is disabled, whereas with products it stays enabled and answers
    // a missing selection with a message.
    EXPECT_FALSE(fWizard.Form().ButtonNext()->isEnabled());
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("CompanyIcLabel"))->text(), QStringLiteral("IČO: 12345678"));
}

TEST_F(TWizardSelectProductFrameTest, NextRefusesNoSelectionAndAnEndedSubscription)
{
    // The expired product is added first but is expected in row 1. Its name has characters special
    // to HTML, which the message must show escaped.
    TWizardSelectProductFrame* frame
        = Open(ProductList({Product(QStringLiteral("Beta <2> & syn"), QStringLiteral("B-1"), false),
            Product(QStringLiteral("Alpha"), QStringLiteral("A-1"), true)}));
    EXPECT_FALSE(frame->EmptyInfo()->isVisible());
    // All cases run on one page, and nothing clears the selection between them, so the case
    // without one has to come first.
    const struct {
        int Row; // -1: none selected
        const char* Message; // nullptr: the product is chosen
    } cases[] = {
        {-1, "<b>Nie je vybraný žiadny program</b><br>Musíte označiť program ktorý chcete stiahnuť."},
        {1,
            "<b>Predplatné skončilo</b><br>Predplatné programu Beta &lt;2&gt; &amp; syn s licenčným číslom B-1 "
            "skončilo 30.6.2024. "
            "Program nie je možné stiahnuť."},
        {0, nullptr},
    };
    for (const auto& c : cases) {
        fChosen.clear();
        if (c.Row >= 0)
            frame->ProductsView()->setCurrentIndex(frame->ProductsView()->model()->index(c.Row, 0));
        // Set up even for the case that expects no message, so that an unexpected one is recorded
        // and can fail the test.
        TTestModalAnswerer message(PressEnter);
        fWizard.Form().ButtonNext()->click();
        if (c.Message) {
            ASSERT_EQ(message.Seen().size(), 1u) << c.Row;
            EXPECT_EQ(message.Seen()[0].Html, QString::fromUtf8(c.Message));
            EXPECT_TRUE(fChosen.empty());
        } else {
            EXPECT_TRUE(message.Seen().empty());
            ASSERT_EQ(fChosen.size(), 1u);
            EXPECT_EQ(fChosen[0]->LicenseNumber(), QStringLiteral("A-1"));
        }
    }
}

TEST_F(TWizardSelectProductFrameTest, WheelMovesNineteenPixelsPerNotch)
{
    const Ref<YQuonProductList> products = ProductList({});
    for (int i = 0; i < 20; ++i)
        products->Add(Product(QStringLiteral("Program %1").arg(i), QStringLiteral("L-%1").arg(i), true));
    TWizardSelectProductFrame* frame = Open(products);
    QScrollBar* scrollBar = frame->ProductsView()->verticalScrollBar();
    // The steps reach offset 57, so the list must be long enough not to stop the scrolling
    // earlier.
    ASSERT_GT(scrollBar->maximum(), 100);
    const struct {
        int Delta;
        int Offset;
    } steps[] = {{-120, 19}, {-240, 57}, {-60, 57}, {119, 57}, {120, 38}, {360, 0}};
    for (const auto& step : steps) {
        // The turn is given as an angle only, with an empty pixel delta. sendEvent delivers it at
        // once, so the scroll bar can be read right after.
        QWheelEvent wheel(QPointF(10, 10), frame->ProductsView()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
            QPoint(0, step.Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(frame->ProductsView()->viewport(), &wheel);
        // Holds also for the steps that move nothing: an ignored wheel event would go on to the
        // parent widget.
        EXPECT_TRUE(wheel.isAccepted());
        EXPECT_EQ(scrollBar->value(), step.Offset) << step.Delta;
    }
}

// A touchpad or a fine wheel turns by parts of a notch; they add up to whole notches.
TEST_F(TWizardSelectProductFrameTest, PartsOfANotchAddUp)
{
    const struct {
        const char* Name;
        QList<int> Deltas;
        QList<int> Offsets;
    } cases[] = {
        {"three thirds make a notch", {-40, -40, -40}, {0, 0, 19}},
        {"a touchpad's small steps", {-30, -30, -30, -30, -30, -30, -30, -30}, {0, 0, 0, 19, 19, 19, 19, 38}},
        {"what is left counts with the next notch", {-100, -100, -160}, {0, 19, 57}},
        {"back and forth", {-80, 40, -80, 120}, {0, 0, 19, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<YQuonProductList> products = ProductList({});
        for (int i = 0; i < 20; ++i)
            products->Add(Product(QStringLiteral("Program %1").arg(i), QStringLiteral("L-%1").arg(i), true));
        // A new page for each case, so that the offset and the collected part of a notch start at
        // 0.
        TWizardSelectProductFrame* frame = Open(products);
        QScrollBar* scrollBar = frame->ProductsView()->verticalScrollBar();
        QList<int> offsets;
        for (const int delta : c.Deltas) {
            QWheelEvent wheel(QPointF(10, 10), frame->ProductsView()->viewport()->mapToGlobal(QPointF(10, 10)),
                QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(frame->ProductsView()->viewport(), &wheel);
            offsets.append(scrollBar->value());
        }
        EXPECT_EQ(offsets, c.Offsets);
        fWizard.Form().NavigateToPreviousFrame();
    }
}

// A long company name ends with an ellipsis before the IČO; screen readers get the whole names.
TEST_F(TWizardSelectProductFrameTest, LongNamesStayOutOfTheWayAndWholeForScreenReaders)
{
    TWizardSelectProductFrame* frame
        = Open(ProductList({Product(LongName(), QStringLiteral("A-1"), true)}), Company(LongName()));
    const auto* name = frame->findChild<QLabel*>(QStringLiteral("CompanyNameLabel"));
    const auto* ic = frame->findChild<QLabel*>(QStringLiteral("CompanyIcLabel"));
    EXPECT_TRUE(name->text().endsWith(u'…')) << name->text().toStdString();
    // The name's last pixel column must lie left of the IČO label's first, so the labels do not
    // overlap.
    EXPECT_LT(name->geometry().right(), ic->geometry().left());
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    // The label's own text is cut, so the full name has to be set as its accessible name. The cast
    // is needed because the query takes a non-const object.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(name))->text(QAccessible::Name), LongName());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(frame->ProductsView());
    ASSERT_EQ(list->childCount(), 1);
    // The comma shows that the name is complete and that the row's description goes on after it.
    EXPECT_TRUE(list->child(0)->text(QAccessible::Name).startsWith(LongName() + u','));
}

// The list has the focus when the page appears; while no row is selected, the first Down or Up selects
// the row the focus frame is on, the first, and moves on from there.
TEST_F(TWizardSelectProductFrameTest, FirstArrowSelectsTheFirstRow)
{
    // Arrow keys of the keypad carry KeypadModifier, so the page must not insist on a press
    // without modifiers. Up selects row 0 first and then has nowhere to go.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // The selected rows after each of three presses.
        QList<int> Rows;
    } cases[] = {
        {Qt::Key_Down, Qt::NoModifier, {0, 1, 2}},
        {Qt::Key_Down, Qt::KeypadModifier, {0, 1, 2}},
        {Qt::Key_Up, Qt::NoModifier, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key == Qt::Key_Up ? "Up" : c.Modifiers ? "keypad Down" : "Down");
        TWizardSelectProductFrame* frame
            = Open(ProductList({Product(QStringLiteral("Alpha"), QStringLiteral("A-1"), true),
                Product(QStringLiteral("Beta"), QStringLiteral("B-1"), true),
                Product(QStringLiteral("Gama"), QStringLiteral("G-1"), true)}));
        EXPECT_EQ(FocusedName(), QStringLiteral("ProductsView"));
        QItemSelectionModel* selection = frame->ProductsView()->selectionModel();
        EXPECT_FALSE(selection->hasSelection());
        QList<int> rows;
        for (int press = 0; press < 3; ++press) {
            fWizard.PressKey(c.Key, c.Modifiers);
            const QModelIndexList selected = selection->selectedIndexes();
            // -1 stands for no selected row or several, so either one fails the comparison with
            // the expected rows.
            rows.append(selected.size() == 1 ? selected[0].row() : -1);
            EXPECT_EQ(frame->ProductsView()->currentIndex().row(), rows.last());
        }
        EXPECT_EQ(rows, c.Rows);
        // Return in the list chooses the selected product, just as Next does: Gama in row 2 after
        // three times Down, Alpha after Up.
        fWizard.PressKey(Qt::Key_Return);
        ASSERT_EQ(fChosen.size(), 1u);
        EXPECT_EQ(fChosen[0]->Name(), c.Key == Qt::Key_Up ? QStringLiteral("Alpha") : QStringLiteral("Gama"));
        fChosen.clear();
        fWizard.Form().NavigateToPreviousFrame();
    }
}
