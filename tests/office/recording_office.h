// Office applications that record every call as text and refuse the call number `refuseAt`
// (counting from 0 over all calls), as an application that fails there would.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "lab/office/office_suite.h"

namespace orvanel::testing {

class CallLog {
  public:
    bool record(const std::string& call) {
        if (onCall) onCall(call);
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        return static_cast<int>(calls_.size()) - 1 != refuseAt;
    }
    // Forgets the calls and refuses none.
    void reset() {
        std::lock_guard lock(mutex_);
        calls_.clear();
        refuseAt = -1;
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int refuseAt = -1;
    // Runs on the caller's thread before each call is recorded, e.g. to hold a call.
    std::function<void(const std::string& call)> onCall;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class RecordingSpreadsheet : public SpreadsheetApp {
  public:
    explicit RecordingSpreadsheet(CallLog& log) : log_(log) {}
    void release() override { log_.record("release"); }
    bool application() override { return log_.record("application"); }
    bool openWorkbook(const std::string& p) override { return log_.record("openWorkbook " + p); }
    bool activeWorkbook() override { return log_.record("activeWorkbook"); }
    bool sheet(const std::string& n) override { return log_.record("sheet " + n); }
    bool setVisible(bool v) override { return log_.record(v ? "visible 1" : "visible 0"); }
    bool setDisplayFullScreen(bool f) override {
        return log_.record(f ? "fullScreen 1" : "fullScreen 0");
    }
    bool activateSheet() override { return log_.record("activateSheet"); }
    bool selectRange(const std::string& c) override { return log_.record("selectRange " + c); }
    bool paste(const std::string& t) override { return log_.record("paste " + t); }

  private:
    CallLog& log_;
};

class RecordingWordProcessor : public WordProcessor {
  public:
    explicit RecordingWordProcessor(CallLog& log) : log_(log) {}
    bool createApplication() override { return log_.record("createApplication"); }
    bool openDocument(const std::string& p) override { return log_.record("openDocument " + p); }
    bool setVisible(bool v) override { return log_.record(v ? "visible 1" : "visible 0"); }
    bool selection() override { return log_.record("selection"); }
    bool goTo(std::int32_t what, std::int16_t count) override {
        return log_.record("goTo " + std::to_string(what) + " " + std::to_string(count));
    }
    bool paste(const std::string& t) override { return log_.record("paste " + t); }
    void releaseApplication() override { log_.record("releaseApplication"); }

  private:
    CallLog& log_;
};

}  // namespace orvanel::testing
