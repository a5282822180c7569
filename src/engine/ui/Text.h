#pragma once
// Text: a label's string and the style it is drawn in. Numbers go on screen as plain decimal integers
// (no grouping separators, whatever the device's locale), which SetNumber writes.
//
// The style says what kind of label this is; whoever builds the label sets it and whatever draws the
// label reads it (never the label's name or its text).
#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace Engine {

enum class TextStyle {
    Plain,  // small text straight on the world
    Large,  // large digits: an amount to pay
    Count,  // a count out of a capacity ("3/10")
    Badge,  // a short word on a coloured pill ("MAX")
};

class Text : public Component {
public:
    // Scene settings.
    TextStyle _style = TextStyle::Plain;

    const std::string& Content() const { return _content; }
    void SetText(std::string content) { _content = std::move(content); }
    // "1250", "-3": std::to_string never groups digits.
    void SetNumber(int value) { _content = std::to_string(value); }

private:
    std::string _content;
};

}  // namespace Engine
