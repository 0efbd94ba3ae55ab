/*
 * Gives each test a directory in folder_, made by SetUp, filled through Place and deleted by
 * TearDown; a derived fixture that overrides SetUp has to call this one before it uses folder_.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "archive/ArchiveTestSupport.h"

namespace orvex::testing {

// A fresh folder for each test, below ORVEX_TEST_TMP when it is set, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("ORVEX_TEST_TMP");
        const std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        // mkdtemp writes the real name over the six X of its argument, so it needs a writable
        // string, which holds the folder's path afterwards.
        std::string pattern = (base / "archive-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path Place(const std::string& name, const Bytes& bytes) {
        WriteFile(folder_ / name, bytes);
        return folder_ / name;
    }
    std::filesystem::path folder_;
};

}  // namespace orvex::testing
