// The game driven by sim commands, as the whole-game tests play it: commands
// by name, their answers parsed, and the process-wide screen size and
// preference store the session leaves behind put back afterwards.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"

namespace tanglo::testing {

class SimFixture : public ::testing::Test {
protected:
    using json = nlohmann::json;

    ~SimFixture() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(SimSession::DefaultScreenWidth, SimSession::DefaultScreenHeight);
    }

    // A command by name with its fields (an object, never a list).
    static json Cmd(const std::string& name, json fields = json::object()) {
        fields["cmd"] = name;
        return fields;
    }
    json Run(const json& command) { return json::parse(sim.HandleLine(command.dump())); }
    void Ok(const json& command) {
        ASSERT_EQ(Run(command), json::object({{"ok", true}})) << command.dump();
    }
    void Click(const std::string& target) { Ok(Cmd("click", json::object({{"target", target}}))); }
    void Seconds(double s) { Ok(Cmd("seconds", json::object({{"s", s}}))); }
    json State() { return Run(Cmd("state")); }
    json Prefs() { return Run(Cmd("prefs"))["prefs"]; }

    SimSession sim;
};

}  // namespace tanglo::testing
