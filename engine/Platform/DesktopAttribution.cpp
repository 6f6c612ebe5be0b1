/*
 * Writes attribution calls as lines to a file held by reference, leaving the key out; the file
 * must outlive this object.
 */
#include "engine/Platform/DesktopAttribution.h"

#include "engine/Platform/AnalyticsFile.h"
#include "engine/Platform/AnalyticsLine.h"

namespace Engine {

void DesktopAttribution::Connect(const std::string&) { file_.Append(AnalyticsLine::Make("attribution_connect", {})); }

void DesktopAttribution::SendEvent(const std::string& name) { file_.Append(AnalyticsLine::Make("attribution", {name})); }

}  // namespace Engine
