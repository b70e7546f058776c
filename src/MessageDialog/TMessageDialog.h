#pragma once

#include "MessageDialog.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTextBrowser;

// The modal dialog of every warning, information and error: an icon for the kind, an HTML message,
// optional technical details in a scrollable view with their own title, and a row of buttons. The
// dialog sizes itself from its content; its controls exist only while it is shown.
class TMessageDialog : public QDialog
{
    Q_OBJECT

public:
    TMessageDialog();

    // Font, automatic width and height, no texts, mtInformation, [mbOK], the captions of the texts.
    void Reset();
    // Reset, then shows anHtmlMessage with that kind and buttons, aWidth wide (0: automatic).
    int Execute(const QString& anHtmlMessage, TMsgDlgType aDialogType, const TMsgDlgButtons& aButtons, int aWidth);
    // Lays the content out, shows it modally and returns the modal result: the pressed button's, a
    // "closedlg:" link's, or mrCancel when closed otherwise. Reset afterwards.
    int ShowModal();

    TMsgDlgType DialogType() const { return fDialogType; }
    void SetDialogType(TMsgDlgType aDialogType) { fDialogType = aDialogType; }
    const TMsgDlgButtons& Buttons() const { return fButtons; }
    void SetButtons(const TMsgDlgButtons& aButtons) { fButtons = aButtons; }
    const TButtonCaptions& ButtonCaptions() const { return fButtonCaptions; }
    void SetButtonCaptions(const TButtonCaptions& aCaptions) { fButtonCaptions = aCaptions; }

    // A plain text sets its HTML form to the escaped text; an HTML form leaves the plain one alone.
    const QString& MessageText() const { return fMessageText; }
    void SetMessageText(const QString& aText);
    const QString& MessageHtml() const { return fMessageHtml; }
    void SetMessageHtml(const QString& anHtml) { fMessageHtml = anHtml; }
    const QString& DetailsText() const { return fDetailsText; }
    void SetDetailsText(const QString& aText);
    const QString& DetailsHtml() const { return fDetailsHtml; }
    void SetDetailsHtml(const QString& anHtml) { fDetailsHtml = anHtml; }
    const QString& DetailsTitleText() const { return fDetailsTitleText; }
    void SetDetailsTitleText(const QString& aText);
    const QString& DetailsTitleHtml() const { return fDetailsTitleHtml; }
    void SetDetailsTitleHtml(const QString& anHtml) { fDetailsTitleHtml = anHtml; }

    // The dialog's width / height; 0 lets the dialog compute it.
    void SetWidth(int aWidth);
    void SetHeight(int aHeight);

    // The page the details view shows: the details HTML in the dialog's font.
    QString DetailsPage() const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* anEvent) override;
    // Tab or Shift+Tab into a message with links chooses its first link.
    bool eventFilter(QObject* aWatched, QEvent* anEvent) override;

private:
    // Whether the dialog may close without a button: at most one button, a Cancel button, or two
    // buttons one of which is Help.
    bool CanCloseWithoutButton() const;
    void CreateIcon();
    void CreateMessageLabel();
    void CreateButtons();
    void CreateDetails();
    // The widest content width, the icon, the message, the details and the buttons placed.
    void LayOut();
    void PlaceButtons(int aLeft, int aTop);
    int ButtonRowWidth() const;
    // The details block in the place from aTop, aHeight high.
    void PlaceDetails(int aLeft, int aTop, int aWidth, int aHeight);
    void MessageLinkActivated(const QString& aLink);
    void ShowDetailsMenu(const QPoint& aPosition);
    void DestroyControls();
    // The window the dialog is centred over: the active one, else the first visible main window.
    QWidget* MainWindow() const;

    TMsgDlgType fDialogType = mtInformation;
    TMsgDlgButtons fButtons;
    TButtonCaptions fButtonCaptions;
    QString fMessageText;
    QString fDetailsText;
    QString fDetailsTitleText;
    QString fMessageHtml;
    QString fDetailsHtml;
    QString fDetailsTitleHtml;
    bool fDefaultWidthEnabled = true;
    bool fDefaultHeightEnabled = true;
    int fWidth = 0;
    int fHeight = 0;

    QPointer<QLabel> fImage;
    QPointer<QLabel> fMessageLabel;
    std::vector<QPointer<QPushButton>> fButtonControls;
    QPointer<QPushButton> fCancelButton;
    QPointer<QLabel> fDetailsLabel;
    QPointer<QTextBrowser> fDetailsWebBrowser;
    QPointer<QMenu> fDetailsPopupMenu;
};
