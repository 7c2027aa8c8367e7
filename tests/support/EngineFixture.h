/*
 * Gives tests two independent helpers. One brings up an engine with one loaded scene and steps it
 * a chosen number of frames. The other owns a uniquely named directory for as long as the object
 * lives.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace testsupport {

// A headless engine with an empty scene named "Test", quiet on stderr.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(makeOptions()) {
        // Registered before the load, because loadNow refers to the scene by name.
        engine_.scenes().registerScene("Test", [](engine::Scene&) {});
        engine_.scenes().loadNow("Test");
    }
    static engine::EngineOptions makeOptions() {
        engine::EngineOptions o;
        o.logToStderr = false;
        o.seed = 12345;
        return o;
    }
    engine::Scene& scene() { return *engine_.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame();
    }

    engine::Engine engine_;
};

// A fresh folder under the system temp directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        std::string tmpl = (base / "ostral-test-XXXXXX").string();
        // mkdtemp fills in the X's inside tmpl itself, so tmpl has to be a writable string; path_
        // takes a copy before it goes.
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
