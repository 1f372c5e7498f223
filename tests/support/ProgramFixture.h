// Runs one of the built programs the way scripts and tools do: from the
// source folder, `input` piped in, its stdout read back line by line.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tanglo::testing {

struct ProgramOutcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

class ProgramFixture : public ::testing::Test {
protected:
    explicit ProgramFixture(std::string program) : _program(std::move(program)) {}

    void SetUp() override {
        binary = std::filesystem::path(TANGLO_BINARY_DIR) / _program;
        if (!std::filesystem::exists(binary))
            FAIL() << binary << " is missing: build the " << _program << " target too";
        dir = std::filesystem::temp_directory_path() /
              ("tanglo_program_" + _program + "_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ProgramOutcome Run(const std::string& args, const std::string& input = "") {
        std::filesystem::path in = dir / "in.txt", out = dir / "out.txt";
        std::ofstream(in, std::ios::binary) << input;
        std::string command = "cd '" + std::string(TANGLO_SOURCE_DIR) + "' && '" + binary.string() +
                              "' " + args + " < '" + in.string() + "' > '" + out.string() +
                              "' 2> '" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        ProgramOutcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream result(out);
        for (std::string line; std::getline(result, line);) r.lines.push_back(line);
        return r;
    }

    // `--help` prints a usage starting with `usagePrefix` and succeeds; each
    // of `badArgs` is refused with exit code 2 and writes nothing.
    void ExpectHelpAndRefusals(const std::string& usagePrefix,
                               const std::vector<std::string>& badArgs) {
        ProgramOutcome help = Run("--help");
        EXPECT_EQ(help.exitCode, 0);
        ASSERT_FALSE(help.lines.empty());
        EXPECT_EQ(help.lines[0].rfind(usagePrefix, 0), 0u) << help.lines[0];
        for (const auto& args : badArgs) {
            ProgramOutcome r = Run(args);
            EXPECT_EQ(r.exitCode, 2) << args;
            EXPECT_TRUE(r.lines.empty()) << args;
        }
    }

    std::filesystem::path binary, dir;

private:
    std::string _program;
};

}  // namespace tanglo::testing
