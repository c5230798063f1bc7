#pragma once

namespace tv {

// Holds back the requests to end the program (SIGTERM, SIGHUP, SIGINT) while work that must clean
// up after itself runs: while one of these lives, such a signal is only recorded, and the work
// looks at Requested() as it would at a cancel. When the last one goes, the first recorded signal
// is sent again with the program's own handling restored, so the program ends as asked, after its
// clean-up. A signal the program ignored when the first one came stays ignored. Any thread may
// hold one; they nest.
class CDeferredTermination {
public:
    CDeferredTermination();
    ~CDeferredTermination();
    CDeferredTermination(const CDeferredTermination&) = delete;
    CDeferredTermination& operator=(const CDeferredTermination&) = delete;

    // Whether the program was asked to end since the outermost one came.
    static bool Requested();
};

} // namespace tv
