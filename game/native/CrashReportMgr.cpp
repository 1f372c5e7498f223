#include "game/native/CrashReportMgr.h"

#include "game/ads/OltrixMgr.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

void CrashReportMgr::Awake() {
    ICrashReporter& reporter = Sdks::CrashReporter();
    // Without the publisher layer there is no debug switch; a release
    // default is the safe one.
    reporter.SetDebug(OltrixMgr::instance ? OltrixMgr::instance->enableDebug : false);
    if (!CrashReportAppId) CrashReportAppId = BuildSettings::LoadOrEmpty().CrashReportAppId;
    reporter.Start(*CrashReportAppId);
    reporter.EnableExceptionCapture();
}

}  // namespace tanglo
