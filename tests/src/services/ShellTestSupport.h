#pragma once
// A fresh per-user folder, input map, feature tags and quiet log for each test of the game
// shell (services, title screen).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/OS.h"

namespace qvtest {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_shell_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::set_user_data_dir(dir_.string());
        eng::Input::get().reset();
        eng::OS::get().reset_features();
        eng::set_log_echo(false);
        eng::log_clear();
    }
    void TearDown() override {
        eng::Input::get().reset();
        eng::OS::get().reset_features();
        eng::set_write_failure_hook(nullptr);
        eng::set_log_echo(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string user_file(const std::string& name) const { return (dir_ / name).string(); }
    void write_user_file(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::write_file_atomic(user_file(name), text));
    }
    std::string read_user_file(const std::string& name) const {
        std::string text;
        eng::read_file(user_file(name), text);
        return text;
    }

    std::filesystem::path dir_;

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
};

}  // namespace qvtest
