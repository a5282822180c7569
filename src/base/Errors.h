#pragma once
// The two error kinds of the game's contracts. Nothing in the game catches them: the flows are built
// so that they do not occur, and a test that provokes one checks the kind, message and parameter.
// They keep the model's namespace, where callers name them, though the engine throws them too.
#include <stdexcept>
#include <string>

namespace Cradlewick::Model {

// A call made in a state that does not allow it. The message may be empty ("no message of its own").
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message = {}) : std::logic_error(message) {}
};

// An argument outside the accepted range; carries the name of the offending parameter.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(std::string paramName)
        : std::out_of_range("argument out of range: " + paramName), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace Cradlewick::Model
