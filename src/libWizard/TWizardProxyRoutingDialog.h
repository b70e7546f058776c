#pragma once

#include "YProxyRouting.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The connection settings: the system's proxy, a direct connection, or a proxy entered by hand. It
// edits a copy of a routing; after OK, ProxyRouting is a new routing of the chosen kind.
class TWizardProxyRoutingDialog : public QDialog
{
    Q_OBJECT

public:
    // aProxyRouting (not nil, assertion) is a system, direct or custom routing (assertion).
    TWizardProxyRoutingDialog(const Ref<YProxyRouting>& aProxyRouting, QWidget* aParent);

    Ref<YProxyRouting> ProxyRouting() const { return fProxyRouting; }

    // The controls, for the tests and the screenshots.
    QRadioButton* SystemRoutingRadioButton() const { return fSystemRoutingRadioButton; }
    QRadioButton* DirectRoutingRadioButton() const { return fDirectRoutingRadioButton; }
    QRadioButton* CustomRoutingRadioButton() const { return fCustomRoutingRadioButton; }
    QLineEdit* HostEdit() const { return fHostEdit; }
    QLineEdit* PortEdit() const { return fPortEdit; }
    QPushButton* OkButton() const { return fOkButton; }
    QPushButton* CancelButton() const { return fCancelButton; }

    // Validates the entries unless the dialog ends with Cancel (Esc, "&Storno", the close box); an
    // invalid entry keeps it open with one warning.
    void done(int aResult) override;

private:
    void UpdateControls();
    // The routing of the checked kind, or nil after a warning about the entries.
    Ref<YProxyRouting> ChosenRouting();

    Ref<YProxyRouting> fProxyRouting;
    QRadioButton* fSystemRoutingRadioButton = nullptr;
    QRadioButton* fDirectRoutingRadioButton = nullptr;
    QRadioButton* fCustomRoutingRadioButton = nullptr;
    QLineEdit* fHostEdit = nullptr;
    QLineEdit* fPortEdit = nullptr;
    QPushButton* fOkButton = nullptr;
    QPushButton* fCancelButton = nullptr;
};
