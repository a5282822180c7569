/*
 * Runs a callable and records a test failure unless it throws the expected error type with the
 * expected text.
 */
#pragma once
// Checks the kind and the message or parameter of the model's contract errors.
#include <gtest/gtest.h>

#include <string>

#include "base/Errors.h"

namespace Cradlewick::Model::Testing {

template <class Call>
void ExpectInvalidOperation(Call&& call, const std::string& message) {
    try {
        call();
        // Reached only when the call returns normally; an exception of another type is not caught
        // here and leaves the helper.
        ADD_FAILURE() << "expected InvalidOperationError(\"" << message << "\")";
    } catch (const InvalidOperationError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

template <class Call>
void ExpectArgumentOutOfRange(Call&& call, const std::string& paramName) {
    try {
        call();
        ADD_FAILURE() << "expected ArgumentOutOfRangeError(\"" << paramName << "\")";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), paramName);
    }
}

}  // namespace Cradlewick::Model::Testing
