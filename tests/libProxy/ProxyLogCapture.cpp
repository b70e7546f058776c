/*
 * Puts its own writer on the shared proxy log, so that a test can read what was logged as plain
 * lines. The constructor notes the log's level, sets the requested one and installs the writer;
 * the log then calls the writer, which appends one line per entry or separator. Lines and Clear
 * act on that same writer object.
 */
#include "ProxyLogCapture.h"

#include "Proxy.h"
#include "Vell.h"

class TProxyLogCapture::TWriter : public TVellObject, public virtual YVellLogWriter
{
    VELL_CLASS(TWriter)

public:
    static Ref<TWriter> Create() { return Adopt(new TWriter()); }

    void Write(const QDateTime&, TVellLogLevel aLevel, quint32, const QString&, const QString& aSender, int,
        const QString& aMessage) override
    {
        Add(FormatWithObjects(QStringLiteral("%s %s: %s"), {Letter(aLevel), aSender, aMessage}));
    }
    void Separate(const QDateTime&, TVellLogLevel aLevel, quint32, const QString&) override
    {
        Add(Letter(aLevel) + QStringLiteral(" separator"));
    }

    QStringList Lines() const { return fLines; }
    void Clear() { fLines.clear(); }

private:
    TWriter() = default;

    static QString Letter(TVellLogLevel aLevel) { return LogLevelName(aLevel).left(1); }
    // The log hands over one entry at a time, under its lock.
    void Add(const QString& aLine) { fLines += aLine; }

    QStringList fLines;
};

// The old level is read in the initializer list, before the body overwrites it; read later it
// would just be aLevel.
TProxyLogCapture::TProxyLogCapture(TVellLogLevel aLevel)
    : fWriter(TWriter::Create())
    , fPreviousLevel(ProxyLog()->Level())
{
    ProxyLog()->SetLevel(aLevel);
    ProxyLog()->SetWriter(Ref<YVellLogWriter>(fWriter.Get()));
}

TProxyLogCapture::~TProxyLogCapture()
{
    ProxyLog()->SetWriter(nullptr);
    ProxyLog()->SetLevel(fPreviousLevel);
}

QStringList TProxyLogCapture::Lines() const
{
    return fWriter->Lines();
}

void TProxyLogCapture::Clear()
{
    fWriter->Clear();
}
