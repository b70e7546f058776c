#pragma once

#include <QString>
#include <array>
#include <set>

// The kind of a message: its icon and caption; mtCustom has neither.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// The buttons a message can offer; mbHelp and mbClose are never shown.
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = std::set<TMsgDlgBtn>;
// One caption per TMsgDlgBtn.
using TButtonCaptions = std::array<QString, 12>;

// How a modal dialog ended; a "closedlg:" link may also give any other number.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// The captions of the buttons from the program's texts.
TButtonCaptions DefaultButtonCaptions();
// The modal result of a button kind (mrNone for mbHelp and mbClose).
int ModalResultOf(TMsgDlgBtn aButton);
// The caption of a dialog kind; empty for mtCustom.
QString DialogTypeCaption(TMsgDlgType aDialogType);
// The result a "closedlg:" link names after its prefix (trimmed, ignoring case): "mrOK" and the other
// names of TModalResult, or a number; anything else gives mrNone.
int ModalResultOfName(const QString& aName);
// Whether the link may be opened by the desktop: only http, https and mailto. Messages carry texts
// from the service, and a link must never start a program.
bool IsSafeWebLink(const QString& aLink);

class TMessageDialog;
// The one message dialog of the program, made on first use (main thread only).
TMessageDialog& TheMessageDialog();
