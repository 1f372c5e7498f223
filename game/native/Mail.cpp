/*
 * Passes address, subject, body and chooser title, in that order, to the plugin's static sendMail
 * through the phone bridge.
 */
#include "game/native/Mail.h"

#include "platform/sdk/Sdks.h"

namespace tanglo {

void Mail::SendMail(const std::string& email, const std::string& subject, const std::string& body) {
    Sdks::Phone().CallStaticVoid(PluginClass, "sendMail",
                                 {email, subject, body, std::string(ChooserTitle)});
}

void Mail::OnMailFinished(const std::string& /*result*/) {}

}  // namespace tanglo
