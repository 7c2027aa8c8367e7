#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every error the engine raises at a load boundary. The message names
// the path (file, template, key) and what is wrong with it.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceError : public EngineError {
public:
    using EngineError::EngineError;
};

class TemplateError : public EngineError {
public:
    using EngineError::EngineError;
};

class PreferencesError : public EngineError {
public:
    using EngineError::EngineError;
};

class SettingsError : public EngineError {
public:
    using EngineError::EngineError;
};

class SceneError : public EngineError {
public:
    using EngineError::EngineError;
};

// Input the command line named that the program cannot act on (a malformed
// file given by a flag); Application exits with status 2 for it.
class UsageError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace engine
