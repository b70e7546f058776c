#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the place of the desktop for the URL schemes given while it lives: what
// QDesktopServices::openUrl would open is recorded instead.
class TTestUrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit TTestUrlRecorder(const QStringList& aSchemes)
        : fSchemes(aSchemes)
    {
        for (const QString& scheme : fSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TTestUrlRecorder() override
    {
        for (const QString& scheme : fSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    const QList<QUrl>& Opened() const { return fOpened; }

public slots:
    void Open(const QUrl& anUrl) { fOpened.append(anUrl); }

private:
    const QStringList fSchemes;
    QList<QUrl> fOpened;
};
