/*
 * Maps button kinds, dialog kinds and link texts to the captions and modal results that the
 * message dialog works with, and owns access to the one shared dialog. The tables are indexed by
 * enumerator values, so they must change together with the enumerations.
 */
#include "MessageDialog.h"

#include "MessageDialogTexts.h"
#include "TMessageDialog.h"

#include <QApplication>
#include <QPointer>
#include <QUrl>

TButtonCaptions DefaultButtonCaptions()
{
    return {kRes65058.toString(), kRes65059.toString(), kRes65060.toString(), kRes65061.toString(),
        kRes65062.toString(), kRes65063.toString(), kRes65064.toString(), kRes65065.toString(), kRes65066.toString(),
        kRes65067.toString(), kRes65068.toString(), kRes65069.toString()};
}

int ModalResultOf(TMsgDlgBtn aButton)
{
    // Indexed by TMsgDlgBtn, whose order differs from that of the results: mbOK is 2 but gives
    // mrOk, which is 1.
    static const int results[]
        = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone, mrNone};
    return results[aButton];
}

QString DialogTypeCaption(TMsgDlgType aDialogType)
{
    switch (aDialogType) {
    case mtWarning:
        return kRes65071.toString();
    case mtError:
        return kRes65041.toString();
    case mtInformation:
        return kRes65070.toString();
    case mtConfirmation:
        return kRes65040.toString();
    case mtCustom:
        break;
    }
    return {};
}

int ModalResultOfName(const QString& aName)
{
    // The index is the modal result itself, so names[6] must stay "mrYes".
    static const char* const names[] = {"mrNone", "mrOK", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo",
        "mrAll", "mrNoToAll", "mrYesToAll"};
    const QString name = aName.trimmed();
    // " MRYES " gives 6 here. "mrNone" is not compared; like any unknown word it fails as a number
    // below and gives mrNone, while "12" gives 12.
    for (int result = mrOk; result <= mrYesToAll; ++result)
        if (name.compare(QLatin1String(names[result]), Qt::CaseInsensitive) == 0)
            return result;
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    return isNumber ? number : mrNone;
}

bool IsSafeWebLink(const QString& aLink)
{
    // A link without a scheme has an empty one here and is refused.
    const QString scheme = QUrl(aLink.trimmed()).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

TMessageDialog& TheMessageDialog()
{
    // A widget must die before the application object: the dialog goes when the main loop has ended.
    static QPointer<TMessageDialog> dialog;
    // The QPointer turns null when the dialog is destroyed, so no dangling reference is handed
    // out.
    if (!dialog) {
        dialog = new TMessageDialog();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    }
    return *dialog;
}
