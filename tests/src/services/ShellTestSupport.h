#pragma once
// The game shell's tests (services, title screen): a test world and the per-user files read and
// written by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/UserDir.h"
#include "engine/os/OS.h"
#include "support/TestWorld.h"

namespace qvtest {

class ShellTest : public WorldTest {
protected:
    std::string user_file(const std::string& name) const { return (dir_ / name).string(); }
    void write_user_file(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::write_file_atomic(user_file(name), text));
    }
    std::string read_user_file(const std::string& name) const {
        std::string text;
        eng::read_file(user_file(name), text);
        return text;
    }
};

}  // namespace qvtest
