#pragma once

#include "BrumoDemo.h"
#include "TBrumoFileContent.h"

#include <httplib.h>

// Takes the byte ranges that the server parsed from the request's Range away from it. The server
// applies such ranges to whatever a handler answers, error texts included, and without checking
// them against the size; file answers apply them with AnswerFile instead.
httplib::Ranges TakeRanges(const httplib::Request& aRequest);

// Answers with aContent, with its ETag: the whole file (200); the part that the one range of
// aRanges asks for (206, with Content-Range), unless If-Range names other content; or 416 when the
// range starts at or past the end. The body is streamed, paced and broken off as anOptions say.
void AnswerFile(const httplib::Request& aRequest, const httplib::Ranges& aRanges, const TBrumoFileContent& aContent,
    const TBrumoServeOptions& anOptions, httplib::Response& rResponse);
