/*
 * Sends each event two ways: Record writes it to the runtime's trace, then the installed back-end
 * receives the same arguments. The trace entry comes first, so it is already written if the
 * back-end throws. Until SetBackends replaces them, both back-ends share the one file owned here.
 */
#include "engine/Platform/Analytics.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/Trace.h"
#include "engine/Platform/AnalyticsFile.h"
#include "engine/Platform/AnalyticsLine.h"
#include "engine/Platform/DesktopAnalytics.h"
#include "engine/Platform/DesktopAttribution.h"

namespace Engine {

namespace {
// Works on a copy because the caller's line is const. `service` tells analytics entries from
// attribution ones, as both are written under the same "analytics" event name.
void Record(Runtime& rt, const char* service, const nlohmann::json& line) {
    nlohmann::json fields = line;
    fields.erase("time");  // the trace stamps its own
    fields["service"] = service;
    rt.GetTrace().Write("analytics", std::move(fields));
}
}  // namespace

// Both back-ends take a reference to the file, so file_ must stay declared before them: it is
// built first and destroyed last.
Analytics::Analytics(Runtime& runtime)
    : runtime_(runtime),
      file_(std::make_unique<AnalyticsFile>(runtime.Options().dataDir)),
      analytics_(std::make_shared<DesktopAnalytics>(*file_)),
      attribution_(std::make_shared<DesktopAttribution>(*file_)) {}

// Defined here because destroying the unique_ptr needs the full AnalyticsFile type, which the
// header only declares.
Analytics::~Analytics() = default;

// Replacing only one back-end keeps the file, since the other desktop one still refers to it. The
// old back-end is released before the file is.
void Analytics::SetBackends(std::shared_ptr<IAnalyticsService> analytics, std::shared_ptr<IAttributionService> attribution) {
    if (analytics) analytics_ = std::move(analytics);
    if (attribution) attribution_ = std::move(attribution);
    // The desktop back-ends hold the file; it goes only when neither of them is left.
    if (!dynamic_cast<DesktopAnalytics*>(analytics_.get()) && !dynamic_cast<DesktopAttribution*>(attribution_.get()))
        file_.reset();
}

void Analytics::Initialize() {
    Record(runtime_, "analytics", AnalyticsLine::Make("initialize", {}));
    analytics_->Initialize();
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1, const std::string& progression2,
                                 const std::string& progression3, std::optional<int> score) {
    // A missing score is recorded as JSON null, which keeps it distinct from a score of 0.
    Record(runtime_, "analytics",
           AnalyticsLine::Make(std::string("progression_") + AnalyticsLine::StatusName(status),
                               {progression1, progression2, progression3},
                               score ? nlohmann::json(*score) : nlohmann::json(nullptr)));
    analytics_->ProgressionEvent(status, progression1, progression2, progression3, score);
}

void Analytics::DesignEvent(const std::string& eventId, float value) {
    Record(runtime_, "analytics", AnalyticsLine::Make("design", {eventId}, value));
    analytics_->DesignEvent(eventId, value);
}

void Analytics::ConnectAttribution(const std::string& apiKey) {
    // Whether a key was given, never the key: traces are attached to bug reports.
    nlohmann::json line = AnalyticsLine::Make("attribution_connect", {});
    line["key"] = apiKey.empty() ? "none" : "set";
    Record(runtime_, "attribution", line);
    attribution_->Connect(apiKey);
}

void Analytics::AttributionEvent(const std::string& name) {
    Record(runtime_, "attribution", AnalyticsLine::Make("attribution", {name}));
    attribution_->SendEvent(name);
}

}  // namespace Engine
