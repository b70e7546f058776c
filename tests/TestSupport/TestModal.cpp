/*
 * Every 10 ms a timer looks for the active modal window and hands a new one to the test's answer,
 * after storing a view of it. A second timer runs only while an answer runs, so a window opened by
 * the answer is noticed from that window's own loop. Such a window fails the test and is
 * dismissed, and the flag it leaves makes Answer close the first window too. The answers built
 * further down search the buttons visible at the moment they run.
 */
#include "TestModal.h"

#include "TestLoop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <algorithm>

namespace {

QString PlainTextOf(const QString& anHtml)
{
    QTextDocument document;
    document.setHtml(anHtml);
    return document.toPlainText();
}

// The buttons of a modal window, left to right.
QList<QAbstractButton*> ButtonsOf(QWidget* aModal)
{
    QList<QAbstractButton*> buttons;
    // The search returns children of any depth in the order of the object tree, not of the screen,
    // hence the sort below.
    for (QAbstractButton* button : aModal->findChildren<QAbstractButton*>())
        if (button->isVisible())
            buttons.append(button);
    std::sort(buttons.begin(), buttons.end(), [aModal](const QAbstractButton* a, const QAbstractButton* b) {
        // x() alone is relative to a button's own parent; mapping to the window makes buttons of
        // different containers comparable.
        return a->mapTo(aModal, QPoint()).x() < b->mapTo(aModal, QPoint()).x();
    });
    return buttons;
}

} // namespace

TTestModalAnswerer::TTestModalAnswerer(TAnswer anAnswer)
    : fAnswer(std::move(anAnswer))
{
    for (QTimer* timer : {&fTimer, &fAnswerTimer}) {
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this] { Look(); });
    }
    fTimer.start();
}

void TTestModalAnswerer::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A QPointer turns null when its window is deleted, so a later window at the same address
    // still counts as new.
    if (std::find(fAnswered.begin(), fAnswered.end(), modal) != fAnswered.end())
        return;
    // Must come before the answer: Look runs again while this window is still open and would
    // answer it twice.
    fAnswered.emplace_back(modal);
    if (fAnswering) {
        const TModalView view = ViewOf(modal);
        ADD_FAILURE() << "Unexpected modal window while answering another: " << view.ClassName.toStdString() << " \""
                      << view.Caption.toStdString() << "\": " << view.Text.toStdString();
        // Answer reads this once the interrupted answer has returned.
        fInterrupted = true;
        DismissModal(modal);
        return;
    }
    // The view is taken first because the answer may close or delete the window.
    fSeen.push_back(ViewOf(modal));
    Answer(modal);
}

void TTestModalAnswerer::Answer(QWidget* aModal)
{
    const QPointer<QWidget> modal(aModal);
    fAnswering = true;
    fInterrupted = false;
    fAnswerTimer.start();
    fAnswer(aModal);
    fAnswerTimer.stop();
    fAnswering = false;
    // An ASSERT in the answer only returns from it, so the window may still be open and its loop
    // would keep the test waiting.
    if (modal && modal->isVisible() && (fInterrupted || ::testing::Test::HasFatalFailure()))
        DismissModal(modal);
}

bool TTestModalAnswerer::Wait(size_t aCount)
{
    return RunLoopUntil([this, aCount] { return fSeen.size() >= aCount; });
}

TModalView ViewOf(QWidget* aModal)
{
    TModalView view;
    view.ClassName = QString::fromLatin1(aModal->metaObject()->className());
    view.Caption = aModal->windowTitle();
    // A window with neither source leaves Html and Text empty.
    if (const auto* box = qobject_cast<QMessageBox*>(aModal))
        view.Html = box->text();
    else if (const auto* label = aModal->findChild<QLabel*>(QStringLiteral("MessageLabel")))
        view.Html = label->text();
    view.Text = PlainTextOf(view.Html);
    for (const QAbstractButton* button : ButtonsOf(aModal))
        view.Buttons.append(button->text());
    return view;
}

void CloseModal(QWidget* aModal)
{
    aModal->close();
}

void DismissModal(QWidget* aModal)
{
    if (auto* dialog = qobject_cast<QDialog*>(aModal))
        dialog->done(QDialog::Rejected);
    else
        aModal->close();
}

TTestModalAnswerer::TAnswer PressButton(const QString& aCaption)
{
    return [aCaption](QWidget* aModal) {
        for (QAbstractButton* button : ButtonsOf(aModal))
            if (button->text() == aCaption) {
                // Return at once: the click may delete the window and with it the buttons still in
                // the list.
                button->click();
                return;
            }
        ADD_FAILURE() << "No button " << aCaption.toStdString() << " among "
                      << ViewOf(aModal).Buttons.join(QStringLiteral(", ")).toStdString();
        aModal->close();
    };
}

TTestModalAnswerer::TAnswer PressModalResult(int aResult)
{
    return [aResult](QWidget* aModal) {
        // A button without the property reads as 0, so asking for 0 presses the leftmost such
        // button.
        for (QAbstractButton* button : ButtonsOf(aModal))
            if (button->property("ModalResult").toInt() == aResult) {
                button->click();
                return;
            }
        ADD_FAILURE() << "No button with modal result " << aResult;
        aModal->close();
    };
}

void PressEscape(QWidget* aModal)
{
    // Without a focused control the key goes to the window itself.
    QTest::keyClick(aModal->focusWidget() ? aModal->focusWidget() : aModal, Qt::Key_Escape);
}

void PressEnter(QWidget* aModal)
{
    QTest::keyClick(aModal->focusWidget() ? aModal->focusWidget() : aModal, Qt::Key_Return);
}
