// Records every DXTrace made while it exists, so tests can check which step failed and whether a box
// was asked for.
#pragma once

#include "platform/dxerr8/dxerr8.h"

#include <string>
#include <vector>

struct TraceRecord {
    std::string file;
    std::string msg;
    HRESULT hr;
    bool box;
};

class CTraceRecorder {
public:
    CTraceRecorder()
    {
        Records().clear();
        DXTraceSetObserver(&Observe);
    }
    ~CTraceRecorder() { DXTraceSetObserver(nullptr); }

    const std::vector<TraceRecord> &Traces() const { return Records(); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> names;
        for (const TraceRecord &record : Records())
            names.push_back(record.msg);
        return names;
    }

private:
    static std::vector<TraceRecord> &Records()
    {
        static std::vector<TraceRecord> records;
        return records;
    }
    static void Observe(const char *file, DWORD, HRESULT hr, const char *msg, BOOL popMsgBox)
    {
        Records().push_back({file, msg, hr, popMsgBox != FALSE});
    }
};
