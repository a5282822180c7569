#pragma once
// Text: a label's string. Numbers go on screen as plain decimal integers (no grouping separators,
// whatever the device's locale), which SetNumber writes.
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace Engine {

class Text : public Component {
public:
    const std::string& Content() const { return _content; }
    void SetText(std::string content) { _content = std::move(content); }
    // "1250", "-3": std::to_string never groups digits.
    void SetNumber(int value) { _content = std::to_string(value); }

private:
    std::string _content;
};

}  // namespace Engine
