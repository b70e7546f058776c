#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

// A modal window as a test saw it when it answered it.
struct TModalView {
    // The class, such as "TMessageDialog" or "QMessageBox".
    QString ClassName;
    QString Caption;
    // The message: the text of a message box, or of the label named "MessageLabel" (HTML as set).
    QString Html;
    // The same as plain text.
    QString Text;
    // The captions of the visible buttons, left to right.
    QStringList Buttons;
};

// Sees modal windows (QApplication::activeModalWidget) while it lives and answers each one once with
// anAnswer, from the main loop, also from the loop of the modal window itself. So a test arms it,
// then does what opens the modal window (which returns once answered), or runs Wait.
// A modal window that opens while an answer runs was not expected: the answer cannot go on until it
// closes, so the test fails and that window is closed, and so is the answered one if the answer leaves
// it open, as after a fatal failure in the answer. Either way the test ends instead of waiting for ever.
class TTestModalAnswerer
{
public:
    using TAnswer = std::function<void(QWidget* aModal)>;
    explicit TTestModalAnswerer(TAnswer anAnswer);
    TTestModalAnswerer(const TTestModalAnswerer&) = delete;
    TTestModalAnswerer& operator=(const TTestModalAnswerer&) = delete;

    // Runs the main loop until aCount modal windows were answered; false when that did not happen
    // within five seconds.
    bool Wait(size_t aCount = 1);
    // What was answered, in order.
    const std::vector<TModalView>& Seen() const { return fSeen; }

private:
    void Look();
    void Answer(QWidget* aModal);

    const TAnswer fAnswer;
    QTimer fTimer;
    // Looks while an answer runs: a timer does not fire again before its own timeout has returned.
    QTimer fAnswerTimer;
    std::vector<QPointer<QWidget>> fAnswered;
    std::vector<TModalView> fSeen;
    bool fAnswering = false;
    bool fInterrupted = false;
};

// Answers: closes the window as its close box does (Alt+F4, the window menu's Close).
void CloseModal(QWidget* aModal);
// Clicks the button with that caption ('&' included) / that "ModalResult" property.
TTestModalAnswerer::TAnswer PressButton(const QString& aCaption);
TTestModalAnswerer::TAnswer PressModalResult(int aResult);
// Closes the window without a button: a dialog is rejected even where it refuses its close box.
void DismissModal(QWidget* aModal);
// Sends Esc / Enter to the window's focused control.
void PressEscape(QWidget* aModal);
void PressEnter(QWidget* aModal);

TModalView ViewOf(QWidget* aModal);
