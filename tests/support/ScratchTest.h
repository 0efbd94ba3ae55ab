#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Files.h"

namespace orvex::testing {

// A fresh folder for each test, below ORVEX_TEST_TMP when it is set, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeScratchFolder("scratch");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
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
