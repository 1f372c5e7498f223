// Hands a prepared mail to the phone's mail plugin, which opens the
// player's mail app with it; off the phone the bridge records the call.
#pragma once

#include <string>

namespace tanglo {

class Mail {
public:
    static constexpr const char* PluginClass = "com.mycompany.mail.Plugin";
    static constexpr const char* ChooserTitle = "Send via...";

    // Throws JavaError when the plugin is missing or its call fails; the
    // caller decides what the player sees.
    static void SendMail(const std::string& email, const std::string& subject,
                         const std::string& body);
    // The plugin's completion message; the game does not act on it.
    static void OnMailFinished(const std::string& result);
};

}  // namespace tanglo
