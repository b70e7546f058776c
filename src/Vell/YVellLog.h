/*
 * Turns log calls into entries made of a level, a sender name, an indentation and a text, and
 * hands them to a replaceable sink. The shorthands named after a level only fix that level and
 * call the matching Write. The non-virtual Write overloads expand formats, fill in an empty sender
 * or indentation 0, and end in the virtual overloads, which an implementation supplies. Time and
 * thread are not part of these calls and appear only among the writer's parameters, so the
 * implementation has to add them.
 */
#pragma once

#include "TVellFormatArgument.h"
#include "Vell.h"
#include "YVellObject.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <initializer_list>

// Sink of log entries.
class YVellLogWriter : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{A5B9D035-FD7A-488F-9071-115789C177EE}";

    // One entry; aSender may be empty; anIndentation counts levels of two blanks.
    virtual void Write(const QDateTime& aDateTime, TVellLogLevel aLevel, quint32 aThreadId, const QString& aModule,
        const QString& aSender, int anIndentation, const QString& aMessage)
        = 0;
    // Ends the current section.
    virtual void Separate(const QDateTime& aDateTime, TVellLogLevel aLevel, quint32 aThreadId, const QString& aModule)
        = 0;
};

// The sender of a log entry: any object, written by its class name. No object gives the empty text.
class TVellLogSender
{
public:
    // Not explicit, so callers can pass an object wherever a sender is expected. The class name is
    // copied at once, so the object need not outlive the sender. A bare nullptr is ambiguous with
    // the QObject overload and needs a typed pointer.
    TVellLogSender(const YVellObject* anObject)
        : fClassName(anObject ? anObject->ClassName() : QString())
    { }
    // The meta-object knows only classes declared with Q_OBJECT; a subclass without the macro is
    // logged under its nearest base that has it.
    TVellLogSender(const QObject* aComponent)
        : fClassName(aComponent ? QString::fromLatin1(aComponent->metaObject()->className()) : QString())
    { }
    // T is deduced, so a Ref to a derived interface converts to a sender in one step. T must be a
    // complete type at the call, or the cast to its base does not compile. A nil Ref gives the
    // empty text.
    template <class T>
    TVellLogSender(const Ref<T>& anObject)
        : TVellLogSender(static_cast<const YVellObject*>(anObject.Get()))
    { }

    const QString& ClassName() const { return fClassName; }

private:
    QString fClassName;
};

// A module's log: entries whose level is above the log's level are dropped, the others go to the
// writer (none: nothing is written). Format variants format with FormatWithObjects, also when the
// entry is then dropped.
class YVellLog : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{16E139A7-58B9-4D26-8A33-3FD6307BD088}";
    using Arguments = std::initializer_list<TVellFormatArgument>;

    virtual TVellLogLevel Level() const = 0;
    virtual void SetLevel(TVellLogLevel aLevel) = 0;
    virtual Ref<YVellLogWriter> Writer() const = 0;
    virtual void SetWriter(const Ref<YVellLogWriter>& aWriter) = 0;
    virtual QString Module() const = 0;

    // Every entry ends here.
    virtual void Write(TVellLogLevel aLevel, const QString& aSender, int anIndentation, const QString& aMessage) = 0;
    // An implementation that overrides Write hides the non-virtual overloads below for calls
    // through its own type, unless it brings them back with a using-declaration.
    virtual void Write(TVellLogLevel aLevel, const TVellLogSender& aSender, int anIndentation, const QString& aMessage)
        = 0;
    virtual void Separate(TVellLogLevel aLevel) = 0;

    // The argument list only refers to an array that lives until the end of the caller's
    // statement, so it has to be formatted here and must not be stored for later.
    void Write(TVellLogLevel aLevel, const TVellLogSender& aSender, int anIndentation, const QString& aFormat,
        Arguments anArguments)
    {
        Write(aLevel, aSender, anIndentation, FormatWithObjects(aFormat, anArguments));
    }
    void Write(TVellLogLevel aLevel, const TVellLogSender& aSender, const QString& aMessage)
    {
        Write(aLevel, aSender, 0, aMessage);
    }
    void Write(TVellLogLevel aLevel, const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(aLevel, aSender, 0, FormatWithObjects(aFormat, anArguments));
    }
    void Write(TVellLogLevel aLevel, const QString& aSender, const QString& aMessage)
    {
        Write(aLevel, aSender, 0, aMessage);
    }
    void Write(TVellLogLevel aLevel, const QString& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(aLevel, aSender, 0, FormatWithObjects(aFormat, anArguments));
    }
    // An empty QString as sender selects the virtual overload with a text sender directly, without
    // building a TVellLogSender.
    void Write(TVellLogLevel aLevel, const QString& aMessage) { Write(aLevel, QString(), 0, aMessage); }
    void Write(TVellLogLevel aLevel, const QString& aFormat, Arguments anArguments)
    {
        Write(aLevel, QString(), 0, FormatWithObjects(aFormat, anArguments));
    }
    // The object's Info.
    void Write(TVellLogLevel aLevel, const YVellObject* anObject)
    {
        // Leaves the object to the formatter instead of calling a method on it, so a null pointer
        // is not dereferenced here.
        Write(aLevel, QString(), 0, FormatWithObjects(QStringLiteral("%o"), {anObject}));
    }

    using YVellObject::Info;
    // Without the using-declaration above, these overloads would hide the Info inherited from
    // YVellObject.
    void Info(const QString& aMessage) { Write(llInfo, aMessage); }
    void Info(const QString& aFormat, Arguments anArguments) { Write(llInfo, aFormat, anArguments); }
    void Info(const TVellLogSender& aSender, const QString& aMessage) { Write(llInfo, aSender, aMessage); }
    void Info(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llInfo, aSender, aFormat, anArguments);
    }
    // Here the object is the content and the entry has no sender; with a message after it, the
    // object becomes the sender instead.
    void Info(const YVellObject* anObject) { Write(llInfo, anObject); }

    // The Error overloads take a sender only as an object; for a sender given as text, call Write
    // with llError.
    void Error(const QString& aMessage) { Write(llError, aMessage); }
    void Error(const QString& aFormat, Arguments anArguments) { Write(llError, aFormat, anArguments); }
    void Error(const TVellLogSender& aSender, const QString& aMessage) { Write(llError, aSender, aMessage); }
    void Error(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llError, aSender, aFormat, anArguments);
    }

    // The text is passed on without FormatWithObjects, so a message that may contain percent signs
    // belongs in this form, not in the one with arguments.
    void Warning(const QString& aMessage) { Write(llWarning, aMessage); }
    void Warning(const QString& aFormat, Arguments anArguments) { Write(llWarning, aFormat, anArguments); }
    void Warning(const TVellLogSender& aSender, const QString& aMessage) { Write(llWarning, aSender, aMessage); }
    void Warning(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llWarning, aSender, aFormat, anArguments);
    }

    void Notice(const QString& aMessage) { Write(llNotice, aMessage); }
    void Notice(const QString& aFormat, Arguments anArguments) { Write(llNotice, aFormat, anArguments); }
    void Notice(const TVellLogSender& aSender, const QString& aMessage) { Write(llNotice, aSender, aMessage); }
    void Notice(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llNotice, aSender, aFormat, anArguments);
    }

    void Progress(const QString& aMessage) { Write(llProgress, aMessage); }
    void Progress(const QString& aFormat, Arguments anArguments) { Write(llProgress, aFormat, anArguments); }
    void Progress(const TVellLogSender& aSender, const QString& aMessage) { Write(llProgress, aSender, aMessage); }
    void Progress(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llProgress, aSender, aFormat, anArguments);
    }

    void Debug(const QString& aMessage) { Write(llDebug, aMessage); }
    void Debug(const QString& aFormat, Arguments anArguments) { Write(llDebug, aFormat, anArguments); }
    void Debug(const TVellLogSender& aSender, const QString& aMessage) { Write(llDebug, aSender, aMessage); }
    void Debug(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        Write(llDebug, aSender, aFormat, anArguments);
    }

    void Trace(const QString& aMessage) { Write(llTrace, aMessage); }
    void Trace(const QString& aFormat, Arguments anArguments) { Write(llTrace, aFormat, anArguments); }
    void Trace(const TVellLogSender& aSender, const QString& aMessage) { Write(llTrace, aSender, aMessage); }
    void Trace(const TVellLogSender& aSender, const QString& aFormat, Arguments anArguments)
    {
        // For example, Trace(sender, format, {x}) calls Write(llTrace, sender, format, {x}), which
        // formats and then calls Write(llTrace, sender, 0, text). The shorthands thus log at
        // indentation 0; an entry indented by four blanks needs a direct Write with indentation 2.
        Write(llTrace, aSender, aFormat, anArguments);
    }
};
