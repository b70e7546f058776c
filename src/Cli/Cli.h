#pragma once

#include "Quon.h"
#include "YQuonCompany.h"
#include "YQuonFriendlyError.h"
#include "YQuonProduct.h"
#include "YQuonProductList.h"

#include <QString>
#include <exception>
#include <initializer_list>

// How a run of the command-line client ends.
enum TCliExitCode {
    ecDone = 0,
    ecUsage = 1,
    ecAccessDenied = 2,
    ecProxyAuthorizationError = 3,
    ecCommunicationError = 4,
    ecUnavailable = 5,
    ecSaveFilesError = 6,
    ecNoSuchProduct = 7,
    ecUnexpectedError = 8,
    // 128 + SIGINT, as shells report a program ended by Ctrl+C.
    ecInterrupted = 130
};

// The exit code of a failure the user sees.
TCliExitCode ExitCodeOf(TQuonErrorId anId);

// Small HTML (b, br, a, font) as plain text: line breaks for br, "text (address)" for links, other
// tags dropped, the entities of HtmlEscape and &nbsp; decoded.
QString PlainTextOfHtml(const QString& aHtml);

// A friendly error as standard error shows it: the title, the solution as plain text and, when there
// are any, the technical details under their heading, one per line. Ends with a line break.
QString FriendlyErrorText(const Ref<YQuonFriendlyError>& anError);
// An exception that ended the run against all expectations: the title, then the exception's class
// name and message. Ends with a line break.
QString UnexpectedErrorText(const std::exception& anException);
// A titled plain text ("title|text") with anArguments put into its text, shown like a friendly error
// without details.
QString TitledMessageText(const QString& aTitledText, std::initializer_list<TVellFormatArgument> anArguments = {});


// The company and its products, in the products' order, as the list command prints them.
QString ProductListText(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
// The same as one JSON object (UTF-8, ending with a line break):
//   {"Company":{"Name","IC"},"Products":[{"Name","Version","ReleaseDate","LicenseNumber",
//    "SubscriptionEndDate","SubscriptionValid"}]}
// with dates "yyyy-mm-dd" (a missing release date is null) and versions "5.01.003".
QByteArray ProductListJson(const Ref<YQuonCompany>& aCompany, const Ref<YQuonProductList>& aProducts);
